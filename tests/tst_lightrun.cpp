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
    // The bar drawn at a device pixel ratio; the run's pixels stay logical.
    explicit Run(double ratio = 1) : bar{Width, 29, 2, Back, Fore, ratio} {}

    testsupport::RecordingBoard board;
    lights::OutputLights lights{board};
    draw::Canvas bar;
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
    void theBarFillsWholeDevicePixelsAtEveryRatio_data();
    void theBarFillsWholeDevicePixelsAtEveryRatio();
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

void TestLightRun::theBarFillsWholeDevicePixelsAtEveryRatio_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("upperRows");
    QTest::addColumn<int>("lowerTop");

    // The device pixels whose centres lie inside: 15 × 1.25 = 18.75 takes 19 rows, 16 × 1.25
    // = 20 starts at row 20; 181 × 1.5 = 271.5 is 271 pixels across.
    QTest::newRow("100 %") << 1.0 << QSize(181, 29) << 15 << 16;
    QTest::newRow("125 %") << 1.25 << QSize(226, 36) << 19 << 20;
    QTest::newRow("150 %") << 1.5 << QSize(271, 43) << 22 << 24;
    QTest::newRow("200 %") << 2.0 << QSize(362, 58) << 30 << 32;
}

// At every ratio each strip is one solid block from the left edge, growing with the run
// without a gap, the upper one out to the bar's right edge when it spans its width, and the
// complete bar green to every edge.
void TestLightRun::theBarFillsWholeDevicePixelsAtEveryRatio()
{
    QFETCH(double, ratio);
    QFETCH(QSize, size);
    QFETCH(int, upperRows);
    QFETCH(int, lowerTop);

    Run r(ratio);
    QCOMPARE(r.bar.image().size(), size);
    // How far the row is drawn in the colour from the left edge, -1 where a pixel beyond is
    // not the back colour.
    const auto drawn = [&](int y, Colour colour) {
        int x = 0;
        while (x < size.width() && r.bar.pixel(x, y) == colour)
            ++x;
        for (int beyond = x; beyond < size.width(); ++beyond) {
            if (r.bar.pixel(beyond, y) != Back)
                return -1;
        }
        return x;
    };
    // Empty when the bar shows the two strips as solid blocks of the run's lengths; else what
    // is wrong. `upper` is the upper strip's length in device pixels.
    const auto wrongStrips = [&](int &upper) -> QString {
        upper = drawn(0, Fore);
        const int lower = drawn(lowerTop, draw::Red);
        for (int y = 0; y < size.height(); ++y) {
            const int expected = y < upperRows ? upper : y < lowerTop ? 0 : lower;
            const Colour colour = y < upperRows ? Fore : draw::Red;
            if (expected < 0 || drawn(y, colour) != expected)
                return QStringLiteral("row %1 is not a solid strip").arg(y);
        }
        if (std::abs(upper - r.run.RunPos() * ratio) > 0.5)
            return QStringLiteral("the upper strip is %1 pixels long").arg(upper);
        // A sweep's last tick draws the lower strip before it grows.
        const int level = r.run.RunLevel() - (r.run.RunPos() == 0 ? 10 : 0);
        if (std::abs(lower - level * ratio) > 0.5)
            return QStringLiteral("the lower strip is %1 pixels long").arg(lower);
        if (r.run.RunPos() == Width && upper != size.width())
            return QStringLiteral("the upper strip ends short of the edge, at %1").arg(upper);
        return {};
    };
    r.run.toggle();
    int before = 0;
    for (int tick = 1; tick <= RandomTicks; ++tick) {
        r.run.tick();
        if (tick > 2 * Sweep && tick <= RandomTicks - Sweep)
            continue;
        int upper = 0;
        const QString wrong = wrongStrips(upper);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("tick %1: ").arg(tick) + wrong));
        // Each tick takes the strip on by the device pixels of one logical pixel.
        QVERIFY(r.run.RunPos() == 0 ? upper == 0
                                    : upper >= before && upper <= before + std::ceil(ratio));
        before = upper;
    }
    r.run.tick();
    QCOMPARE(wrongPixel(r.bar, allOf(draw::Green)), QString());
}

QTEST_MAIN(TestLightRun)
#include "tst_lightrun.moc"
