#include "draw/Canvas.h"
#include "lights/LightRun.h"
#include "lights/OutputLights.h"
#include "support/FakeTimer.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"
#include "tst_lightrun_bar.h"

#include <QTest>
#include <bit>
#include <cmath>
#include <functional>

using draw::Colour;

namespace {

// At standard size: the bar's drawing width, ticks per sweep, random ticks per run.
constexpr int Width = 181;
constexpr int Sweep = Width + 1;
constexpr int RandomTicks = 19 * Sweep;
constexpr std::uint64_t Seed = 20240613;

// A light run on a bar of standard size, stepped by the test instead of a timer.
struct Run
{
    testsupport::RecordingBoard board;
    lights::OutputLights lights{board};
    draw::Canvas bar{Width, 29, 2, Back, Fore};
    testsupport::FakeTimer timer{1};
    testsupport::ScriptedRandom random{Seed};
    lights::LightRun run{lights, board, bar, timer, random};

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            run.tick();
    }
};

} // namespace

class TestLightRun : public QObject
{
    Q_OBJECT

private slots:
    void aWholeRunFlipsOneRandomLightPerTickThenOnlyClears();
    void theDrawPicksTheLightByItsFloor_data();
    void theDrawPicksTheLightByItsFloor();
    void theBarAtSweepBoundariesAndCompletion_data();
    void theBarAtSweepBoundariesAndCompletion();
    void aStopClearsOutputsAndBlanksTheBarButKeepsThePattern_data();
    void aStopClearsOutputsAndBlanksTheBarButKeepsThePattern();
    void aLightClickWhenCompleteIsSentThenClearedByTheNextTick();
};

void TestLightRun::aWholeRunFlipsOneRandomLightPerTickThenOnlyClears()
{
    Run r;
    // The first draws pick light 4, light 4 again, no light, light 8 and light 2 (the table
    // below pins which draw picks which light); the seeded stream follows.
    r.random.script = {0.5f, 0.5f, 0.0f, 0.99f, 0.25f};
    const QList<std::int32_t> firstWrites{8, 0, 0, 128, 130};
    r.run.toggle();
    QVERIFY(r.timer.isEnabled());
    QVERIFY(r.board.calls.isEmpty());

    std::int32_t pattern = 0;
    int unchanged = 0;
    std::int32_t flipped = 0; // the lights that went on or off at least once
    for (int tick = 1; tick <= RandomTicks; ++tick) {
        r.run.tick();
        // One draw and one write of the whole pattern per tick.
        QCOMPARE(r.random.draws, tick);
        QCOMPARE(r.board.calls.size(), tick);
        const std::int32_t next = r.lights.DigitalOut();
        QCOMPARE(r.board.calls.last(), QStringLiteral("WriteAllDigital(%1)").arg(next));
        if (tick <= firstWrites.size())
            QCOMPARE(next, firstWrites[tick - 1]);
        QVERIFY(std::popcount(static_cast<unsigned>(pattern ^ next)) <= 1);
        unchanged += next == pattern;
        flipped |= pattern ^ next;
        QCOMPARE(r.run.RunPos(), tick % Sweep);
        QCOMPARE(r.run.RunLevel(), 10 * (tick / Sweep));
        pattern = next;
    }
    // Over the whole run every light is picked, and the seeded stream, too, now and then none.
    QCOMPARE(flipped, 0xff);
    QVERIFY2(unchanged > 1, "the seed should also draw light 0, which writes an unchanged pattern");
    QCOMPARE(r.random.draws, RandomTicks);
    QCOMPARE(r.run.RunLevel(), 190);

    r.board.calls.clear();
    r.ticks(5);
    QCOMPARE(r.board.calls, QStringList(5, QStringLiteral("ClearAllDigital")));
    QCOMPARE(r.random.draws, RandomTicks);
    QCOMPARE(r.lights.DigitalOut(), pattern);
    QVERIFY(r.timer.isEnabled());
    QCOMPARE(r.timer.interval(), 1);
}

void TestLightRun::theDrawPicksTheLightByItsFloor_data()
{
    QTest::addColumn<float>("draw");
    QTest::addColumn<int>("written");

    QTest::newRow("0 is no light") << 0.0f << 0;
    QTest::newRow("0.5 is light 4") << 0.5f << 8;
    // Rounding instead of the floor would make this light 9, which does not exist.
    QTest::newRow("0.99 is light 8") << 0.99f << 128;
    QTest::newRow("largest draw below 1 is light 8") << std::nextafter(1.0f, 0.0f) << 128;
}

void TestLightRun::theDrawPicksTheLightByItsFloor()
{
    QFETCH(float, draw);
    QFETCH(int, written);

    Run r;
    r.random.script.push_back(draw);
    r.run.toggle();
    r.run.tick();
    QCOMPARE(r.board.writes(), QList<std::int32_t>{written});
    QCOMPARE(r.run.RunPos(), 1);
}

void TestLightRun::theBarAtSweepBoundariesAndCompletion_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("green");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");

    QTest::newRow("first tick") << 1 << false << 1 << 0;
    QTest::newRow("tick 181 fills the width") << 181 << false << 181 << 0;
    // The sweep ends one tick past the edge: the strip is drawn out and erased again.
    QTest::newRow("tick 182 ends the first sweep") << 182 << false << 0 << 0;
    QTest::newRow("tick 183 starts the second sweep") << 183 << false << 1 << 10;
    QTest::newRow("second sweep ends") << 2 * Sweep << false << 0 << 10;
    QTest::newRow("third sweep starts") << 2 * Sweep + 1 << false << 1 << 20;
    QTest::newRow("last random tick") << RandomTicks << false << 0 << 180;
    QTest::newRow("first complete tick") << RandomTicks + 1 << true << 0 << 0;
    QTest::newRow("later complete tick") << RandomTicks + 40 << true << 0 << 0;
}

void TestLightRun::theBarAtSweepBoundariesAndCompletion()
{
    QFETCH(int, ticks);
    QFETCH(bool, green);
    QFETCH(int, upper);
    QFETCH(int, lower);

    Run r;
    r.run.toggle();
    r.ticks(ticks);
    const QString wrong = wrongPixel(r.bar, green ? allOf(draw::Green) : strips(upper, lower));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestLightRun::aStopClearsOutputsAndBlanksTheBarButKeepsThePattern_data()
{
    QTest::addColumn<int>("ticks");

    QTest::newRow("before the first tick") << 0;
    QTest::newRow("in the middle of a sweep") << 200;
    QTest::newRow("complete") << RandomTicks + 3;
}

void TestLightRun::aStopClearsOutputsAndBlanksTheBarButKeepsThePattern()
{
    QFETCH(int, ticks);

    Run r;
    r.run.toggle();
    r.ticks(ticks);
    const std::int32_t pattern = r.lights.DigitalOut();
    r.board.calls.clear();

    r.run.toggle();
    QCOMPARE(r.board.calls, QStringList{QStringLiteral("ClearAllDigital")});
    QVERIFY(!r.timer.isEnabled());
    QCOMPARE(r.run.RunPos(), 0);
    QCOMPARE(r.run.RunLevel(), 0);
    QCOMPARE(r.lights.DigitalOut(), pattern);
    QString wrong = wrongPixel(r.bar, allOf(Back));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A new start goes on from the pattern the last run left, in a new first sweep.
    r.board.calls.clear();
    r.run.toggle();
    QVERIFY(r.board.calls.isEmpty());
    r.run.tick();
    QCOMPARE(r.board.writes().size(), 1);
    QVERIFY(std::popcount(static_cast<unsigned>(r.board.writes().first() ^ pattern)) <= 1);
    wrong = wrongPixel(r.bar, strips(1, 0));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestLightRun::aLightClickWhenCompleteIsSentThenClearedByTheNextTick()
{
    Run r;
    r.run.toggle();
    r.ticks(RandomTicks + 1);
    const std::int32_t pattern = r.lights.DigitalOut();
    r.board.calls.clear();

    r.lights.lightClicked(5);
    r.run.tick();
    QCOMPARE(r.board.calls, (QStringList{QStringLiteral("WriteAllDigital(%1)").arg(pattern ^ 16),
                                         QStringLiteral("ClearAllDigital")}));
    QCOMPARE(r.lights.DigitalOut(), pattern ^ 16);
    const QString wrong = wrongPixel(r.bar, allOf(draw::Green));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(TestLightRun)
#include "tst_lightrun.moc"
