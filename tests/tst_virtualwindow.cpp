#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "boardwindow/Lamp.h"
#include "pixels/Pixels.h"
#include "support/Named.h"
#include "support/PaintCounter.h"
#include "support/Try.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using boardwindow::BoardView;
using boardwindow::Lamp;
using testsupport::named;

namespace {

int shownLamps(BoardView &view)
{
    return testsupport::shownLamps<Lamp>(view);
}

QPushButton &inputButton(const BoardView &view, int n)
{
    return named<QPushButton>(view, QStringLiteral("input%1").arg(n));
}

// What a lamp showed when it was last painted, seen from outside it: the screen shows only
// what was painted. (grab() paints too, afresh from the lamp's state: read this before it.)
class LastPainted : public QObject
{
public:
    // The lamp is on the screen as it is now.
    explicit LastPainted(Lamp &lamp) : lamp_(lamp), lastOn_(lamp.isOn())
    {
        lamp.installEventFilter(this);
    }

    // Whether a paint has come since the lamp last changed (or it has not changed).
    bool showsTheLampNow() const { return lastOn_ == lamp_.isOn(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            lastOn_ = lamp_.isOn();
        return false;
    }

private:
    const Lamp &lamp_;
    bool lastOn_;
};

// The board window on its board; its keys are in front of the whole application.
struct BoardRig
{
    board::VirtualBoard board;
    BoardView boardView{board};

    explicit BoardRig(int cardAddress = 0) : board(cardAddress) {}
};

} // namespace

class VirtualWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void statusAndLampsFollowTheBoard_data();
    void statusAndLampsFollowTheBoard();
    void screenFollowsFastWritesAtItsOwnRate();
    void buttonsAndKeysHoldTheInputs();
    void everyPartFitsTheWindow_data();
    void everyPartFitsTheWindow();
};

void VirtualWindowTest::statusAndLampsFollowTheBoard_data()
{
    QTest::addColumn<int>("cardAddress");
    QTest::newRow("card 0") << 0;
    QTest::newRow("card 2") << 2;
}

void VirtualWindowTest::statusAndLampsFollowTheBoard()
{
    QFETCH(int, cardAddress);
    BoardRig rig(cardAddress);
    const QString card = QStringLiteral("Karte %1: ").arg(cardAddress);
    QLabel &status = named<QLabel>(rig.boardView, "status");
    QCOMPARE(status.text(), card + "nicht verbunden");
    TRY_COMPARE(shownLamps(rig.boardView), 0);

    rig.board.OpenDevice(cardAddress);
    QCOMPARE(status.text(), card + "verbunden");
    rig.board.WriteAllDigital(0b01010101);
    TRY_COMPARE(shownLamps(rig.boardView), 0b01010101);
    rig.board.WriteAllDigital(0b10101010);
    TRY_COMPARE(shownLamps(rig.boardView), 0b10101010);

    rig.board.ClearAllDigital();
    rig.board.CloseDevice();
    QCOMPARE(status.text(), card + "nicht verbunden");
    TRY_COMPARE(shownLamps(rig.boardView), 0);
    rig.board.WriteAllDigital(0xff); // a closed board takes no writes
    TRY_COMPARE(shownLamps(rig.boardView), 0);
}

// A light run writes every millisecond: the lamps must reach the screen at the screen's rate,
// not once per write, and show the last pattern once the writes stop.
void VirtualWindowTest::screenFollowsFastWritesAtItsOwnRate()
{
    BoardRig rig;
    rig.boardView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.boardView));
    rig.board.OpenDevice(0);
    std::array<const Lamp *, 8> lamps{};
    std::vector<std::unique_ptr<testsupport::PaintCounter>> counters;
    std::vector<std::unique_ptr<LastPainted>> painted;
    for (int n = 1; n <= 8; ++n) {
        Lamp &lamp = named<Lamp>(rig.boardView, QStringLiteral("lamp%1").arg(n));
        lamps[static_cast<std::size_t>(n - 1)] = &lamp;
        counters.push_back(std::make_unique<testsupport::PaintCounter>(lamp));
        painted.push_back(std::make_unique<LastPainted>(lamp));
    }
    // Every lamp has been painted since it last changed: the screen shows what the lamps do.
    const auto screenIsCurrent = [&] {
        return std::all_of(painted.begin(), painted.end(),
                           [](const auto &lamp) { return lamp->showsTheLampNow(); });
    };
    // A screen reader is told of a lamp as the screen shows it, a little later.
    const auto toldOn = [&] {
        int bits = 0;
        for (int n = 1; n <= 8; ++n)
            bits |= lamps[static_cast<std::size_t>(n - 1)]->accessibleDescription() == "an"
                        ? 1 << (n - 1)
                        : 0;
        return bits;
    };
    const auto paintCounts = [&] {
        std::array<quint64, 8> counts{};
        for (std::size_t i = 0; i < 8; ++i)
            counts[i] = counters[i]->count();
        return counts;
    };
    QTest::qWait(100);

    const std::array<quint64, 8> paintsBefore = paintCounts();
    QElapsedTimer clock;
    clock.start();
    constexpr int Writes = 2000;
    for (int i = 1; i <= Writes; ++i) {
        rig.board.WriteAllDigital(i * 37);
        QCoreApplication::processEvents();
    }
    const qint64 elapsedMs = clock.elapsed();
    const std::array<quint64, 8> paintsAfter = paintCounts();
    // No screen refreshes faster than 240 times a second.
    for (std::size_t i = 0; i < 8; ++i) {
        const quint64 paints = paintsAfter[i] - paintsBefore[i];
        QVERIFY2(paints <= 2 + static_cast<quint64>(elapsedMs / 4),
                 qPrintable(QStringLiteral("lamp %1: %2 paints in %3 ms")
                                .arg(i + 1)
                                .arg(paints)
                                .arg(elapsedMs)));
    }

    // Before any grab(), which would paint them afresh.
    TRY_VERIFY(screenIsCurrent());
    TRY_COMPARE(shownLamps(rig.boardView), (Writes * 37) & 0xff);
    TRY_COMPARE(toldOn(), (Writes * 37) & 0xff);
}

void VirtualWindowTest::buttonsAndKeysHoldTheInputs()
{
    BoardRig rig;
    rig.board.OpenDevice(0);
    QPushButton &leftDown = inputButton(rig.boardView, 2);
    QPushButton &leftUp = inputButton(rig.boardView, 1);

    QTest::mousePress(&leftDown, Qt::LeftButton);
    QCOMPARE(rig.board.ReadAllDigital(), 2);
    QTest::keyPress(&rig.boardView, Qt::Key_W);
    QCOMPARE(rig.board.ReadAllDigital(), 1 | 2);
    QVERIFY(leftUp.isDown());
    QTest::mouseRelease(&leftDown, Qt::LeftButton);
    QCOMPARE(rig.board.ReadAllDigital(), 1);
    QVERIFY(!leftDown.isDown());

    // The mouse lets go of input 1 while its key still holds it: it stays held.
    QTest::mousePress(&leftUp, Qt::LeftButton);
    QTest::mouseRelease(&leftUp, Qt::LeftButton);
    QCOMPARE(rig.board.ReadAllDigital(), 1);
    QVERIFY(leftUp.isDown());

    QTest::keyRelease(&rig.boardView, Qt::Key_W);
    QCOMPARE(rig.board.ReadAllDigital(), 0);
    QVERIFY(!leftUp.isDown());
}

void VirtualWindowTest::everyPartFitsTheWindow_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("the panel's font") << QFont();
    QTest::newRow("a larger font") << QFont(QStringLiteral("Liberation Sans"), 14);
    QTest::newRow("a wide font") << QFont(QStringLiteral("Liberation Mono"), 11);
}

// The layout gives each part its room, in whatever font: all of the hint, every button with
// its whole caption, nothing over anything else and nothing past the window's edge.
void VirtualWindowTest::everyPartFitsTheWindow()
{
    QFETCH(QFont, font);
    BoardRig rig;
    if (font != QFont())
        rig.boardView.setFont(font);
    QCoreApplication::processEvents();
    // Known before it shows: the window is placed beside the main window by its size.
    const QSize size = rig.boardView.size();
    rig.boardView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.boardView));
    QCOMPARE(rig.boardView.size(), size);
    rig.board.OpenDevice(0); // nor does the other status text change it
    QCoreApplication::processEvents();
    QCOMPARE(rig.boardView.size(), size);

    const QList<QWidget *> parts =
        rig.boardView.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *part : parts) {
        QVERIFY2(rig.boardView.rect().contains(part->geometry()), qPrintable(part->objectName()));
        for (const QWidget *other : parts)
            QVERIFY(part == other || !part->geometry().intersects(other->geometry()));
        if (const auto *label = qobject_cast<const QLabel *>(part)) {
            const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                 : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->text()));
            QVERIFY2(label->wordWrap() || label->width() >= label->sizeHint().width(),
                     qPrintable(label->text()));
        }
    }
    for (int n = 1; n <= 5; ++n) {
        const QPushButton &button = inputButton(rig.boardView, n);
        const QSize caption = button.fontMetrics().size(0, button.text());
        QVERIFY(button.width() > caption.width() && button.height() > caption.height());
    }
}

QTEST_MAIN(VirtualWindowTest)
#include "tst_virtualwindow.moc"
