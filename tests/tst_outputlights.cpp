// The output pattern on its own; the window's light boxes and pattern buttons are
// tst_outputlights_window's.

#include "lights/OutputLights.h"
#include "support/RecordingBoard.h"

#include <QTest>

using testsupport::RecordingBoard;

// Runs a table of start pattern, light number and expected pattern through ToggleLight and reads
// each result back with DigitalOut. Each row gets a new board and a new pattern, so no row depends
// on another.
class TestOutputLights : public QObject
{
    Q_OBJECT

private slots:
    void toggleLightFlipsOnlyItsOwnBit_data();
    void toggleLightFlipsOnlyItsOwnBit();
};

void TestOutputLights::toggleLightFlipsOnlyItsOwnBit_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("light");
    QTest::addColumn<int>("after");

    // Light 0 is 2^-1 = 0.5, which the byte conversion rounds to 0.
    QTest::newRow("light 0 from nothing") << 0 << 0 << 0;
    QTest::newRow("light 0 keeps a pattern") << 0xA5 << 0 << 0xA5;
    QTest::newRow("light 1 on") << 0 << 1 << 1;
    QTest::newRow("light 3 on") << 0 << 3 << 4;
    QTest::newRow("light 8 on") << 0x7F << 8 << 0xFF;
    QTest::newRow("light 8 off") << 0xFF << 8 << 0x7F;
    // Light 5 is bit 4, value 16: 0x55 has it set, so the toggle leaves 0x45.
    QTest::newRow("light 5 off among others") << 0x55 << 5 << 0x45;
}

void TestOutputLights::toggleLightFlipsOnlyItsOwnBit()
{
    QFETCH(int, before);
    QFETCH(int, light);
    QFETCH(int, after);

    RecordingBoard board;
    lights::OutputLights lights(board);
    // Reaches the start pattern by toggling light n for each set bit n - 1, which works only if
    // all lights begin off.
    for (int n = 1; n <= 8; ++n) {
        if (before & (1 << (n - 1)))
            lights.ToggleLight(n);
    }
    QCOMPARE(lights.DigitalOut(), before);

    lights.ToggleLight(light);
    QCOMPARE(lights.DigitalOut(), after);
    // Covers the toggles that built the start pattern too, as the recorded calls are not cleared
    // in between.
    QVERIFY2(board.calls.isEmpty(), "toggling a light must not touch the board");
}

QTEST_GUILESS_MAIN(TestOutputLights)
#include "tst_outputlights.moc"
