// Long seeded random runs of the game and the light run, with their invariants checked after
// every tick. A failure names the seed, the game or run and the tick, so it can be replayed.

#include "autoplayers/AutoPlayers.h"
#include "common/Numbers.h"
#include "draw/Canvas.h"
#include "game/Game.h"
#include "lights/LightRun.h"
#include "lights/OutputLights.h"
#include "pixels/Pixels.h"
#include "support/FakeTimer.h"
#include "support/PlayToTheBanner.h"

#include <QTest>
#include <cmath>
#include <random>

// The sanitizer build counts fewer ticks (see tests/CMakeLists.txt); every other build
// counts at least a million of each.
#ifndef PROPERTY_TICKS
#define PROPERTY_TICKS 1000000
#endif

namespace {

constexpr std::int64_t TickBudget = PROPERTY_TICKS;
constexpr std::uint64_t Seed = 20240611;

// Answers the inputs it is given and remembers the worst output pattern it was sent.
class InputBoard final : public board::Board
{
public:
    std::int32_t OpenDevice(std::int32_t) override { return 0; }
    void CloseDevice() override {}
    void ClearAllDigital() override { ++clears; }
    void WriteAllDigital(std::int32_t pattern) override
    {
        if (pattern < 0 || pattern > 255)
            badWrite = pattern;
    }
    std::int32_t ReadAllDigital() override { return inputs; }

    std::int32_t inputs = 0;
    std::int64_t clears = 0;
    std::int32_t badWrite = 0;
};

// Counts how often its owner stops it: a game must be ended exactly once.
class CountingTimer final : public testsupport::FakeTimer
{
public:
    using FakeTimer::FakeTimer;
    void setEnabled(bool enabled) override
    {
        stops += !enabled;
        FakeTimer::setEnabled(enabled);
    }
    int stops = 0;
};

bool finite(float v)
{
    return std::isfinite(v);
}

// Everything that must hold after any tick of a running or just ended game; empty if all does.
QString gameFault(const game::GameState &s, const game::Stars &stars, int fieldSize, bool ended)
{
    if (!finite(s.BallX) || !finite(s.BallY) || !finite(s.BallDX) || !finite(s.BallDY) ||
        !finite(s.BallSpeed))
        return QStringLiteral("a ball value is not finite");
    for (const game::Star &star : stars)
        if (!finite(star.X) || !finite(star.Y) || !finite(star.Speed))
            return QStringLiteral("a star value is not finite");
    if (s.ScoreLeft < 0 || s.ScoreLeft > 10 || s.ScoreRight < 0 || s.ScoreRight > 10)
        return QStringLiteral("score %1 to %2").arg(s.ScoreLeft).arg(s.ScoreRight);
    const bool ten = s.ScoreLeft == 10 || s.ScoreRight == 10;
    if (ten != ended || (s.ScoreLeft == 10 && s.ScoreRight == 10))
        return QStringLiteral("score %1 to %2 with the game %3")
            .arg(s.ScoreLeft)
            .arg(s.ScoreRight)
            .arg(ended ? "ended" : "running");
    const int lowest = -3;
    const int highest = fieldSize - s.PaddleHeight + 3;
    for (const std::int32_t y : {s.PaddleLeftY, s.PaddleRightY})
        if (y < lowest || y > highest)
            return QStringLiteral("a paddle at %1, outside %2..%3").arg(y).arg(lowest).arg(highest);
    if (s.AwaitServe == 0 && s.BallDX != 1.0f && s.BallDX != -1.0f)
        return QStringLiteral("BallDX %1 in play").arg(double(s.BallDX));
    if (s.AwaitServe != 0 && s.AwaitServe != 1)
        return QStringLiteral("AwaitServe %1").arg(s.AwaitServe);
    return {};
}

} // namespace

class PropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void gamesKeepTheirInvariantsAndEachEndsWithOneBanner();
    void lightRunsKeepTheirInvariants();
};

void PropertyTest::gamesKeepTheirInvariantsAndEachEndsWithOneBanner()
{
    // One game object for all games, as in the window: paddles and stars carry over.
    constexpr int FieldSize = 471;
    InputBoard board;
    draw::Canvas field(FieldSize, FieldSize, 2, draw::Black, draw::Black);
    CountingTimer timer(10);
    common::StdRandom random(Seed);
    int tens = 0;
    game::Game game(board, field, timer, random,
                    [&](game::Side, const QString &text) { tens += text == QLatin1String("10"); });
    game.setFieldSize(FieldSize);
    game::placeStars(game.stars(), FieldSize, random);

    std::int64_t ticks = 0;
    std::int64_t longest = 0;
    std::int64_t serves = 0;
    int games = 0;
    int leftWins = 0;
    testsupport::AutoPlayers players(Seed);
    while (ticks < TickBudget) {
        // Some pairs rally for long, some miss at once.
        players.setSkill(players.uniform(0.3, 0.95));
        const int stopsBefore = timer.stops;
        const int tensBefore = tens;
        game.start();
        std::int64_t tick = 0;
        testsupport::playToTheBanner(
            timer,
            [&] {
                const game::GameState &s = game.state();
                board.inputs = players.inputs(s, FieldSize);
                const bool waiting = s.AwaitServe == 1;
                try {
                    game.tick();
                } catch (const common::NumericFault &fault) {
                    QFAIL(qPrintable(QStringLiteral("seed %1, game %2, tick %3: %4")
                                         .arg(Seed)
                                         .arg(games)
                                         .arg(tick)
                                         .arg(fault.what())));
                }
                ++tick;
                serves += waiting && s.AwaitServe == 0;
                const QString fault = gameFault(s, game.stars(), FieldSize, !timer.isEnabled());
                if (!fault.isEmpty())
                    QFAIL(qPrintable(QStringLiteral("seed %1, game %2, tick %3: %4")
                                         .arg(Seed)
                                         .arg(games)
                                         .arg(tick)
                                         .arg(fault)));
            },
            1'000'000);
        if (QTest::currentTestFailed())
            return;
        if (timer.isEnabled())
            QFAIL(qPrintable(QStringLiteral("seed %1, game %2 does not end").arg(Seed).arg(games)));
        QCOMPARE(timer.stops - stopsBefore, 1);
        QCOMPARE(tens - tensBefore, 1);
        QVERIFY2(testsupport::onlyTheBanner(field),
                 qPrintable(QStringLiteral("game %1").arg(games)));
        leftWins += game.state().ScoreLeft == 10;
        ++games;
        ticks += tick;
        longest = std::max(longest, tick);
    }
    qInfo("%lld game ticks in %d games (%d won by the left player, %lld serves), the longest "
          "game %lld ticks",
          static_cast<long long>(ticks), games, leftWins, static_cast<long long>(serves),
          static_cast<long long>(longest));
    // Both sides win: the players are not lopsided, so both endings are covered.
    QVERIFY(leftWins > 0 && leftWins < games);
}

void PropertyTest::lightRunsKeepTheirInvariants()
{
    InputBoard board;
    lights::OutputLights lights(board);
    // The drawing area of the window's bar: 181 × 29 pixels.
    draw::Canvas bar(181, 29, 2, draw::grey(240), draw::Black);
    const int width = 181;
    testsupport::FakeTimer timer(1);
    common::StdRandom random(Seed);
    lights::LightRun run(lights, board, bar, timer, random);
    std::mt19937_64 user(Seed);
    const auto chance = [&user](double p) { return std::bernoulli_distribution(p)(user); };

    std::int64_t ticks = 0;
    int starts = 0;
    int completed = 0;
    int stoppedEarly = 0;
    int clicks = 0;
    // Between ticks the user now and then clicks a light, and stops and restarts the run:
    // mostly after it has completed, sometimes in the middle of a sweep.
    while (ticks < TickBudget) {
        if (!run.isRunning()) {
            run.toggle();
            ++starts;
        }
        if (chance(1.0 / 500)) {
            lights.lightClicked(std::uniform_int_distribution(1, 8)(user));
            ++clicks;
        }
        const bool complete = run.RunLevel() >= 190;
        try {
            run.tick();
        } catch (const common::NumericFault &fault) {
            QFAIL(qPrintable(
                QStringLiteral("seed %1, tick %2: %3").arg(Seed).arg(ticks).arg(fault.what())));
        }
        ++ticks;
        completed += !complete && run.RunLevel() >= 190;
        const std::int32_t out = lights.DigitalOut();
        const std::int32_t pos = run.RunPos();
        const std::int32_t level = run.RunLevel();
        if (out < 0 || out > 255 || board.badWrite != 0 || pos < 0 || pos > width + 1 ||
            level < 0 || level > 190 || level % 10 != 0)
            QFAIL(qPrintable(QStringLiteral("seed %1, tick %2: DigitalOut %3, write %4, RunPos %5, "
                                            "RunLevel %6")
                                 .arg(Seed)
                                 .arg(ticks)
                                 .arg(out)
                                 .arg(board.badWrite)
                                 .arg(pos)
                                 .arg(level)));
        if ((complete && chance(1.0 / 1000)) || (!complete && chance(1.0 / 20000))) {
            stoppedEarly += !complete;
            run.toggle();
            QCOMPARE(run.RunPos(), 0);
            QCOMPARE(run.RunLevel(), 0);
        }
    }
    qInfo("%lld light run ticks in %d runs (%d completed, %d stopped before), %d light clicks",
          static_cast<long long>(ticks), starts, completed, stoppedEarly, clicks);
    QVERIFY(completed > 0 && stoppedEarly > 0);
}

QTEST_MAIN(PropertyTest)
#include "tst_properties.moc"
