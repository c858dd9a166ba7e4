#include "app/MainWindow.h"
#include "app/PanelWindows.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardWindow.h"
#include "support/ScriptedRandom.h"
#include "widgets/SurfaceWidget.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using boardwindow::BoardWindow;

namespace {

// The panel as `--virtual` builds it.
struct VirtualPanel
{
    board::VirtualBoard board;
    testsupport::ScriptedRandom random;
    app::MainWindow window{board, random, 5};
    BoardWindow boardWindow{board};

    VirtualPanel() { app::attachBoardWindow(window, boardWindow); }

    void click(const char *control)
    {
        auto *button = window.findChild<QAbstractButton *>(QLatin1String(control));
        if (!button)
            qFatal("no control %s", control);
        button->click();
    }
};

// The outputs as the lamps show them, output n in bit n-1; -1 when a lamp shows neither
// colour.
int shownLamps(const BoardWindow &boardWindow)
{
    int bits = 0;
    for (int n = 1; n <= 8; ++n) {
        const QPoint centre = BoardWindow::lampBox(n).center();
        const draw::Colour colour = boardWindow.lamps().canvas().pixel(centre.x(), centre.y());
        if (colour == BoardWindow::LampOn)
            bits |= 1 << (n - 1);
        else if (colour != BoardWindow::LampOff)
            return -1;
    }
    return bits;
}

} // namespace

class VirtualWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void lampsFollowTheLightButtons();
    void screenFollowsFastWritesAtItsOwnRate();
    void buttonsAndKeysHoldTheInputs();
    void closingEitherWindowEndsBoth_data();
    void closingEitherWindowEndsBoth();
};

void VirtualWindowTest::lampsFollowTheLightButtons()
{
    VirtualPanel panel;
    QLabel &status = panel.boardWindow.statusLabel();
    QCOMPARE(status.text(), QString("Karte 0: geschlossen"));
    QCOMPARE(shownLamps(panel.boardWindow), 0);

    panel.click("Command1"); // Verbindung herstellen
    QCOMPARE(status.text(), QString("Karte 0: geöffnet"));
    panel.click("Command2"); // Lichter 1,3,5,7
    QCOMPARE(shownLamps(panel.boardWindow), 0b01010101);
    panel.click("Command4"); // Lichter 2,4,6,8
    QCOMPARE(shownLamps(panel.boardWindow), 0b10101010);

    panel.click("Command5"); // Verbindung trennen: cleared, then closed
    QCOMPARE(status.text(), QString("Karte 0: geschlossen"));
    QCOMPARE(shownLamps(panel.boardWindow), 0);
    panel.click("DigiAN"); // a closed board takes no writes
    QCOMPARE(shownLamps(panel.boardWindow), 0);

    // After connecting, the next light click sends the whole pattern again.
    panel.click("Command1");
    QCOMPARE(shownLamps(panel.boardWindow), 0);
    panel.click("Check2"); // Licht 1 an/aus
    QCOMPARE(shownLamps(panel.boardWindow), 0b11111110);
}

// A light run writes every millisecond: the lamps must reach the screen at the screen's rate,
// not once per write, and show the last pattern once the writes stop.
void VirtualWindowTest::screenFollowsFastWritesAtItsOwnRate()
{
    VirtualPanel panel;
    panel.boardWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.boardWindow));
    panel.board.OpenDevice(0);
    const widgets::SurfaceWidget &lamps = panel.boardWindow.lamps();
    QTRY_VERIFY(!lamps.canvas().isDirty());

    const quint64 paintsBefore = lamps.paintCount();
    QElapsedTimer clock;
    clock.start();
    constexpr int Writes = 2000;
    for (int i = 1; i <= Writes; ++i) {
        panel.board.WriteAllDigital(i * 37);
        QCoreApplication::processEvents();
    }
    const qint64 elapsedMs = clock.elapsed();
    const quint64 paints = lamps.paintCount() - paintsBefore;
    // No screen refreshes faster than 240 times a second.
    QVERIFY2(paints <= 2 + static_cast<quint64>(elapsedMs / 4),
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(paints).arg(elapsedMs)));

    QTRY_VERIFY(!lamps.canvas().isDirty());
    QCOMPARE(shownLamps(panel.boardWindow), (Writes * 37) & 0xff);
}

void VirtualWindowTest::buttonsAndKeysHoldTheInputs()
{
    VirtualPanel panel;
    panel.board.OpenDevice(0);
    QPushButton &leftDown = panel.boardWindow.inputButton(2);
    QPushButton &leftUp = panel.boardWindow.inputButton(1);

    QTest::mousePress(&leftDown, Qt::LeftButton);
    QCOMPARE(panel.board.ReadAllDigital(), 2);
    QTest::keyPress(&panel.window, Qt::Key_W);
    QCOMPARE(panel.board.ReadAllDigital(), 1 | 2);
    QVERIFY(leftUp.isDown());
    QTest::mouseRelease(&leftDown, Qt::LeftButton);
    QCOMPARE(panel.board.ReadAllDigital(), 1);
    QVERIFY(!leftDown.isDown());

    // The mouse lets go of input 1 while its key still holds it: it stays held.
    QTest::mousePress(&leftUp, Qt::LeftButton);
    QTest::mouseRelease(&leftUp, Qt::LeftButton);
    QCOMPARE(panel.board.ReadAllDigital(), 1);
    QVERIFY(leftUp.isDown());

    QTest::keyRelease(&panel.boardWindow, Qt::Key_W);
    QCOMPARE(panel.board.ReadAllDigital(), 0);
    QVERIFY(!leftUp.isDown());
}

void VirtualWindowTest::closingEitherWindowEndsBoth_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("main window's close box") << "main close";
    QTest::newRow("E N D E") << "ende";
    QTest::newRow("board window closed by the window system") << "board close";
}

void VirtualWindowTest::closingEitherWindowEndsBoth()
{
    QFETCH(QString, how);

    VirtualPanel panel;
    QSignalSpy unloaded(&panel.window, &app::MainWindow::unloaded);
    panel.window.show();
    panel.boardWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel.boardWindow));
    // Both offer the close box, so every window manager shows what it does.
    QVERIFY(panel.boardWindow.windowFlags().testFlag(Qt::WindowCloseButtonHint));

    if (how == "main close")
        panel.window.close();
    else if (how == "ende")
        panel.click("Command3");
    else
        panel.boardWindow.close();

    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!panel.window.isVisible());
    QVERIFY(!panel.boardWindow.isVisible());
}

QTEST_MAIN(VirtualWindowTest)
#include "tst_virtualwindow.moc"
