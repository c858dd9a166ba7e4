// What a screen reader finds in the panel, read as it reads it, through QAccessible: the
// light run's bar with its progress, the board window's lamps with their states and its
// input buttons, the game field with its score and winner, and the standard controls named
// by their captions.
// (Offscreen there is no bridge to assistive technology, so Qt passes the announcements of
// changes to no one, not even to an installed update handler.)

#include "app/ControlPanel.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "boardwindow/Lamp.h"
#include "common/Random.h"
#include "game/Game.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/PlayToTheBanner.h"
#include "support/Try.h"
#include "widgets/Announcer.h"
#include "widgets/SurfaceWidget.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <array>

namespace {

QAccessibleInterface *readerOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// The panel as `--virtual` starts it, minus the showing.
struct Panel
{
    board::VirtualBoard board;
    common::StdRandom random;
    app::ControlPanel window{board, random, 8055};
    boardwindow::BoardView boardView{board};

    QPushButton &button(const char *name)
    {
        auto *b = window.findChild<QPushButton *>(QLatin1String(name));
        if (!b)
            qFatal("no button %s", name);
        return *b;
    }
};

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void barTellsTheRunsProgress_data();
    void barTellsTheRunsProgress();
    void lampsTellTheirOutputs();
    void lampsAreToldGathered();
    void inputButtonsTellTheirInputs_data();
    void inputButtonsTellTheirInputs();
    void fieldTellsScoreAndWinner();
    void everyControlIsNamedAsItIsSeen();
    void controlsTellTheirStates();
};

void AccessibilityTest::barTellsTheRunsProgress_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("percent");
    // The bar is 181 pixels wide, so a sweep takes 182 ticks, and the run 19 sweeps.
    QTest::newRow("not started") << 0 << 0;
    QTest::newRow("first tick") << 1 << 0;
    QTest::newRow("one sweep") << 182 << 5;
    QTest::newRow("half-way, mid-sweep") << 19 * 182 / 2 << 50;
    QTest::newRow("green") << 19 * 182 << 100;
    QTest::newRow("held off after green") << 19 * 182 + 500 << 100;
}

void AccessibilityTest::barTellsTheRunsProgress()
{
    QFETCH(int, ticks);
    QFETCH(int, percent);
    Panel panel;
    QAccessibleInterface *bar =
        readerOf(&testsupport::named<widgets::SurfaceWidget>(panel.window, "Picture1"));
    QCOMPARE(bar->role(), QAccessible::ProgressBar);
    QCOMPARE(bar->text(QAccessible::Name), QString("Fortschritt von „Daten Senden“"));
    QAccessibleValueInterface *value = bar->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    // An indicator: it offers no action, and its value is read, never set.
    QVERIFY(!bar->actionInterface());
    QVERIFY(bar->state().readOnly);
    value->setCurrentValue(40);
    QCOMPARE(value->currentValue().toInt(), 0);

    panel.button("Command1").click(); // Verbindung herstellen
    panel.button("Check1").click();   // Daten Senden
    // Ticked by hand only.
    testsupport::named<platform::PreciseTimer>(panel.window, "Timer1").setEnabled(false);
    for (int i = 0; i < ticks; ++i)
        emit testsupport::named<platform::PreciseTimer>(panel.window, "Timer1").timeout();
    QCOMPARE(value->currentValue().toInt(), percent);
    QCOMPARE(bar->text(QAccessible::Value), QString("%1 %").arg(percent));

    // Stopped (the run is on while its timer is), the bar is blank again.
    testsupport::named<platform::PreciseTimer>(panel.window, "Timer1").setEnabled(true);
    panel.button("Check1").click();
    QCOMPARE(value->currentValue().toInt(), 0);
}

void AccessibilityTest::lampsTellTheirOutputs()
{
    board::VirtualBoard board;
    boardwindow::BoardView boardView(board);
    auto *row = boardView.findChild<QWidget *>(QStringLiteral("lamps"));
    QVERIFY(row);
    QAccessibleInterface *lamps = readerOf(row);
    QCOMPARE(lamps->text(QAccessible::Name), QString("Ausgänge"));
    QCOMPARE(lamps->childCount(), 8);

    for (int i = 0; i < 8; ++i) {
        QAccessibleInterface *lamp = lamps->child(i);
        QCOMPARE(lamp->text(QAccessible::Name), QStringLiteral("Ausgang %1").arg(i + 1));
        // A text that tells a state, not a control: nothing to switch, no action to take.
        QCOMPARE(lamp->role(), QAccessible::StaticText);
        QVERIFY(!lamp->state().checkable && !lamp->state().focusable);
        QAccessibleActionInterface *actions = lamp->actionInterface();
        QVERIFY(!actions || actions->actionNames().isEmpty());
    }
    // Each lamp's state as 1 ("an") or 0 ("aus"), as a reader tells it: in the description,
    // which announces its changes, and nowhere else that a reader could cache.
    const auto states = [&] {
        QString shown;
        for (int i = 0; i < lamps->childCount(); ++i) {
            const QString told = lamps->child(i)->text(QAccessible::Description);
            if (!lamps->child(i)->text(QAccessible::Value).isEmpty())
                return QStringLiteral("a value besides the description");
            shown += told == "an"    ? QLatin1Char('1')
                     : told == "aus" ? QLatin1Char('0')
                                     : QLatin1Char('?');
        }
        return shown;
    };
    QCOMPARE(states(), QString("00000000"));

    board.OpenDevice(0);
    board.WriteAllDigital(0b1000'0100); // outputs 3 and 8
    TRY_COMPARE(states(), QString("00100001"));
    board.WriteAllDigital(0b0000'0101);
    TRY_COMPARE(states(), QString("10100000"));

    // A lamp lies where it is drawn, inside its row, and is found there.
    boardView.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boardView));
    QAccessibleInterface *third = lamps->child(2);
    QCOMPARE(third->parent(), lamps);
    QCOMPARE(lamps->indexOfChild(third), 2);
    QVERIFY(lamps->rect().contains(third->rect()));
    const QRect box = boardwindow::Lamp::Box;
    const QWidget &thirdLamp = testsupport::named<QWidget>(boardView, "lamp3");
    QVERIFY(third->rect().contains(QRect(thirdLamp.mapToGlobal(box.topLeft()), box.size())));
    QCOMPARE(lamps->childAt(third->rect().center().x(), third->rect().center().y()), third);

    // A lamp shows its output: a click does not switch it.
    QTest::mouseClick(boardView.findChild<QWidget *>(QStringLiteral("lamp2")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(states(), QString("10100000"));
}

// A light run changes the lamps every millisecond; a reader hears of each lamp at most once
// an announcer's interval, and at last of the state it ends in. (The description is what
// announces: each change of it is a DescriptionChanged event.)
void AccessibilityTest::lampsAreToldGathered()
{
    board::VirtualBoard board;
    boardwindow::BoardView boardView(board);
    std::array<const QWidget *, 8> lamps{};
    std::array<QString, 8> told;
    std::array<QList<qint64>, 8> toldAt;
    for (std::size_t i = 0; i < 8; ++i) {
        lamps[i] = &testsupport::named<QWidget>(boardView, QStringLiteral("lamp%1").arg(i + 1));
        told[i] = lamps[i]->accessibleDescription();
    }
    const auto listen = [&](qint64 now) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (lamps[i]->accessibleDescription() != told[i]) {
                told[i] = lamps[i]->accessibleDescription();
                toldAt[i].append(now);
            }
        }
    };

    board.OpenDevice(0);
    QElapsedTimer clock;
    clock.start();
    for (int write = 1; clock.elapsed() < 8 * widgets::Announcer::IntervalMs; ++write) {
        board.WriteAllDigital(write * 37);
        QCoreApplication::processEvents();
        listen(clock.elapsed());
    }
    constexpr std::int32_t Last = 0b1010'0101;
    board.WriteAllDigital(Last);

    for (std::size_t i = 0; i < 8; ++i) {
        for (qsizetype k = 1; k < toldAt[i].size(); ++k) {
            // A timer may fire a little early (5 % for a coarse one); a frame is 4 to 17 ms.
            const qint64 gap = toldAt[i][k] - toldAt[i][k - 1];
            QVERIFY2(
                gap >= widgets::Announcer::IntervalMs * 9 / 10,
                qPrintable(QStringLiteral("lamp %1 told again after %2 ms").arg(i + 1).arg(gap)));
        }
    }
    for (std::size_t i = 0; i < 8; ++i)
        TRY_COMPARE(lamps[i]->accessibleDescription(),
                    QString((Last >> i & 1) != 0 ? "an" : "aus"));
}

void AccessibilityTest::inputButtonsTellTheirInputs_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("1") << 1 << "Eingang 1 (Taste W)"
                       << "Eingang 1 (Taste W): linker Schläger nach oben";
    QTest::newRow("2") << 2 << "Eingang 2 (Taste S)"
                       << "Eingang 2 (Taste S): linker Schläger nach unten";
    QTest::newRow("3, two keys") << 3 << "Eingang 3 (Taste G oder H)"
                                 << "Eingang 3 (Taste G oder H): Aufschlag";
    QTest::newRow("4") << 4 << "Eingang 4 (Taste O)"
                       << "Eingang 4 (Taste O): rechter Schläger nach oben";
    QTest::newRow("5") << 5 << "Eingang 5 (Taste L)"
                       << "Eingang 5 (Taste L): rechter Schläger nach unten";
}

// Named like the lamps, not by their two-line captions; their tips say what they do.
void AccessibilityTest::inputButtonsTellTheirInputs()
{
    QFETCH(int, input);
    QFETCH(QString, name);
    QFETCH(QString, description);
    board::VirtualBoard board;
    boardwindow::BoardView boardView(board);
    QAccessibleInterface *button =
        readerOf(&testsupport::named<QPushButton>(boardView, QStringLiteral("input%1").arg(input)));
    QCOMPARE(button->role(), QAccessible::PushButton);
    QCOMPARE(button->text(QAccessible::Name), name);
    QCOMPARE(button->text(QAccessible::Description), description);
}

void AccessibilityTest::fieldTellsScoreAndWinner()
{
    Panel panel;
    QObject *fieldWidget = &testsupport::named<widgets::SurfaceWidget>(panel.window, "Picture2");
    QAccessibleInterface *field = readerOf(fieldWidget);
    QCOMPARE(field->text(QAccessible::Name), QString("Spielfeld"));
    QCOMPARE(field->text(QAccessible::Description), QString("Spielstand: links 0, rechts 0"));

    auto *leftScore = panel.window.findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(leftScore);
    QAccessibleInterface *left = readerOf(leftScore);
    QCOMPARE(left->text(QAccessible::Description), QString("Punkte des linken Spielers"));

    // Serve held all the time and the paddles still: points come one after another.
    panel.button("Command1").click(); // Verbindung herstellen
    panel.button("Command6").click(); // Pong starten >>
    panel.board.setHeldInputs(game::InputServe);
    const game::GameState &s = panel.window.game().state();
    while (s.ScoreLeft + s.ScoreRight == 0)
        emit testsupport::named<platform::PreciseTimer>(panel.window, "Timer3").timeout();
    const QString oneUp =
        QStringLiteral("Spielstand: links %1, rechts %2").arg(s.ScoreLeft).arg(s.ScoreRight);
    QCOMPARE(field->text(QAccessible::Description), oneUp);
    QCOMPARE(left->text(QAccessible::Name), QString::number(s.ScoreLeft));

    testsupport::playToTheBanner(
        testsupport::named<platform::PreciseTimer>(panel.window, "Timer3"),
        [&] { emit testsupport::named<platform::PreciseTimer>(panel.window, "Timer3").timeout(); });
    QVERIFY(!testsupport::named<platform::PreciseTimer>(panel.window, "Timer3").isEnabled());
    const bool leftWon = s.ScoreLeft > s.ScoreRight;
    const QString won =
        QString(leftWon ? "Linker Spieler gewinnt!" : "Der rechte Spieler hat gewonnen!") +
        QStringLiteral(" Spielstand: links %1, rechts %2").arg(s.ScoreLeft).arg(s.ScoreRight);
    QCOMPARE(field->text(QAccessible::Description), won);

    // A new game takes the banner away.
    panel.button("Command6").click();
    QCOMPARE(field->text(QAccessible::Description), QString("Spielstand: links 0, rechts 0"));
}

// Every control a user can reach with the keyboard has a name for the reader, distinct from
// the others', so that each can be told apart by ear: a button or check box is named by its
// caption as the panel shows it, unless a reader would misread that (spelt letter by letter,
// a decimal number, an arrow, the box's state said twice), the drawings by the names the
// panel gives them.
void AccessibilityTest::everyControlIsNamedAsItIsSeen()
{
    Panel panel;
    QStringList heard;
    for (QWidget *control : panel.window.findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        const QString name = readerOf(control)->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
        static const QMap<QString, QString> said{{"Command3", "Ende"},
                                                 {"Command6", "Pong starten"},
                                                 {"Command2", "Lichter 1, 3, 5 und 7"},
                                                 {"Command4", "Lichter 2, 4, 6 und 8"},
                                                 {"Check2", "Licht 1"},
                                                 {"Check9", "Licht 8"}};
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (said.contains(control->objectName()))
                QCOMPARE(name, said[control->objectName()]);
            else if (qobject_cast<QCheckBox *>(control))
                QVERIFY2(button->text().startsWith(name + " an/aus"), qPrintable(name));
            else
                QCOMPARE(name, button->text());
        }
        QVERIFY2(!heard.contains(name), qPrintable(name));
        heard << name;
    }
    // The nine buttons, the eight light boxes and the two drawings.
    QCOMPARE(heard.size(), 19);
}

// What the panel changes, the reader hears: the connection's status, the light boxes as the
// pattern buttons set them, and whether the light run is on.
void AccessibilityTest::controlsTellTheirStates()
{
    Panel panel;
    QAccessibleInterface *status =
        readerOf(panel.window.findChild<QLabel *>(QStringLiteral("Label1")));
    QCOMPARE(status->text(QAccessible::Name), QString("Status: Nicht verbunden"));
    panel.button("Command1").click(); // Verbindung herstellen
    QCOMPARE(status->text(QAccessible::Name), QString("Status: Verbunden"));

    const auto boxes = [&] {
        QString shown;
        for (int n = 2; n <= 9; ++n) {
            auto *box = panel.window.findChild<QCheckBox *>(QStringLiteral("Check%1").arg(n));
            const QAccessible::State state = readerOf(box)->state();
            shown += !state.checkable ? QLatin1Char('?')
                     : state.checked  ? QLatin1Char('1')
                                      : QLatin1Char('0');
        }
        return shown;
    };
    QCOMPARE(boxes(), QString("00000000"));
    panel.button("Command2").click(); // Lichter 1,3,5,7
    QCOMPARE(boxes(), QString("10101010"));
    panel.button("DigiAN").click(); // Digital an
    QCOMPARE(boxes(), QString("11111111"));

    QAccessibleInterface *run = readerOf(&panel.button("Check1")); // Daten Senden
    QVERIFY(run->state().checkable);
    QVERIFY(!run->state().checked);
    panel.button("Check1").click();
    QVERIFY(run->state().checked);
    panel.button("Check1").click();
    QVERIFY(!run->state().checked);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
