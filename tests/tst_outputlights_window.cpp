// The output lights through the main window: its light boxes and pattern buttons, and what
// they write to the board.

#include "app/ControlPanel.h"
#include "lights/OutputLights.h"
#include "platform/PreciseTimer.h"
#include "support/Named.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using testsupport::RecordingBoard;

namespace {

// A random value that the light run turns into light n.
float drawForLight(int n)
{
    return static_cast<float>((n + 0.5) / 9.0);
}

} // namespace

class TestOutputLightsWindow : public QObject
{
    Q_OBJECT

private slots:
    void aBoxClickFlipsItsLightAndWritesTheWholePattern();
    void patternButtonsWriteOncePerChangedBoxInLightOrder_data();
    void patternButtonsWriteOncePerChangedBoxInLightOrder();
};

void TestOutputLightsWindow::aBoxClickFlipsItsLightAndWritesTheWholePattern()
{
    RecordingBoard board;
    testsupport::ScriptedRandom random;
    app::ControlPanel window(board, random, 1);
    auto *light3 = window.findChild<QCheckBox *>(QStringLiteral("Check4"));
    auto *light1 = window.findChild<QCheckBox *>(QStringLiteral("Check2"));
    QVERIFY(light3 && light1);

    light3->click();
    light3->click();
    light1->click();
    light3->click();
    QCOMPARE(board.writes(), (QList<std::int32_t>{4, 0, 1, 5}));
    QCOMPARE(window.outputLights().DigitalOut(), 5);

    // The outputs were cleared by a connect; the next light change sends the whole pattern
    // again, so the lights that were on come back with it.
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    board.calls.clear();
    window.findChild<QCheckBox *>(QStringLiteral("Check3"))->click();
    QCOMPARE(board.calls, QStringList{QStringLiteral("WriteAllDigital(7)")});
}

void TestOutputLightsWindow::patternButtonsWriteOncePerChangedBoxInLightOrder_data()
{
    // before: what the user did first, as control names clicked in order; "tick n" is one
    // tick of the light run that flips light n (the run started and stopped with Check1).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<std::int32_t>>("writes");
    QTest::addColumn<int>("pattern");

    QTest::newRow("odd lights from the start")
        << QStringList{} << "Command2" << QList<std::int32_t>{1, 5, 21, 85} << 85;
    QTest::newRow("even lights after odd ones")
        << QStringList{"Command2"} << "Command4"
        << QList<std::int32_t>{84, 86, 82, 90, 74, 106, 42, 170} << 170;
    QTest::newRow("all on from the start")
        << QStringList{} << "DigiAN" << QList<std::int32_t>{1, 3, 7, 15, 31, 63, 127, 255} << 255;
    QTest::newRow("all on when all are checked")
        << QStringList{"DigiAN"} << "DigiAN" << QList<std::int32_t>{} << 255;
    QTest::newRow("all off from the start")
        << QStringList{} << "DigiAus" << QList<std::int32_t>{} << 0;
    QTest::newRow("all off with lights 2 and 7 checked")
        << QStringList{"Check3", "Check8"} << "DigiAus" << QList<std::int32_t>{64, 0} << 0;
    QTest::newRow("odd lights with lights 1 and 2 checked")
        << QStringList{"Check2", "Check3"} << "Command2" << QList<std::int32_t>{1, 5, 21, 85} << 85;
    // The run flips bits behind the boxes' backs; a box that changes then flips its light
    // the other way from what the box shows.
    QTest::newRow("all on after a run switched light 1 on")
        << QStringList{"Check1", "tick 1", "Check1"} << "DigiAN"
        << QList<std::int32_t>{0, 2, 6, 14, 30, 62, 126, 254} << 254;
    QTest::newRow("all off after a run switched light 3 off")
        << QStringList{"Check4", "Check1", "tick 3", "Check1"} << "DigiAus"
        << QList<std::int32_t>{4} << 4;
}

void TestOutputLightsWindow::patternButtonsWriteOncePerChangedBoxInLightOrder()
{
    QFETCH(QStringList, before);
    QFETCH(QString, button);
    QFETCH(QList<std::int32_t>, writes);
    QFETCH(int, pattern);

    RecordingBoard board;
    testsupport::ScriptedRandom random;
    app::ControlPanel window(board, random, 1);
    for (const QString &step : before) {
        if (step.startsWith(QLatin1String("tick "))) {
            random.script.push_back(drawForLight(step.mid(5).toInt()));
            emit testsupport::named<platform::PreciseTimer>(window, "Timer1").timeout();
        } else {
            auto *control = window.findChild<QAbstractButton *>(step);
            QVERIFY2(control, qPrintable(step));
            control->click();
        }
    }
    QVERIFY(!window.lightRun().isRunning());
    board.calls.clear();

    auto *pressed = window.findChild<QPushButton *>(button);
    QVERIFY(pressed);
    pressed->click();

    QStringList expected;
    for (std::int32_t value : writes)
        expected << QStringLiteral("WriteAllDigital(%1)").arg(value);
    QCOMPARE(board.calls, expected);
    QCOMPARE(window.outputLights().DigitalOut(), pattern);

    const QHash<QString, lights::BoxPattern> rows = {{"DigiAN", lights::AllOn},
                                                     {"DigiAus", lights::AllOff},
                                                     {"Command2", lights::OddLights},
                                                     {"Command4", lights::EvenLights}};
    for (int i = 0; i < 8; ++i) {
        const auto *box = window.findChild<QCheckBox *>(QStringLiteral("Check%1").arg(i + 2));
        QCOMPARE(box->isChecked(), rows.value(button)[static_cast<std::size_t>(i)]);
    }
}

QTEST_MAIN(TestOutputLightsWindow)
#include "tst_outputlights_window.moc"
