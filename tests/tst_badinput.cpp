// Values from the driver that a real board never sends must not steer the game: only input
// bits 0 to 4 count. The other faults of the driver are tables of their own:
// tst_controlpanel's connectShowsTheOutcome (every kind of OpenDevice result through the
// connect button) and the missing-library and missing-function tables of tst_driverlibrary
// and tst_controlpanel.

#include "autoplayers/AutoPlayers.h"
#include "support/PlayToTheBanner.h"
#include "tst_game_rig.h"

#include <QTest>
#include <limits>

using game::GameState;
using gametest::GameRig;

namespace {

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

// Every field but InputBits, which keeps the value as read.
QString describe(const GameState &s)
{
    const auto f = [](float v) { return QString::number(double(v), 'g', 9); };
    return QStringLiteral("paddles %1 %2 (%3×%4) ball %5,%6 (%7×%8) dir %9,%10 speed %11 "
                          "score %12:%13 waiting %14")
        .arg(s.PaddleLeftY)
        .arg(s.PaddleRightY)
        .arg(s.PaddleWidth)
        .arg(s.PaddleHeight)
        .arg(f(s.BallX), f(s.BallY))
        .arg(s.BallWidth)
        .arg(s.BallHeight)
        .arg(f(s.BallDX), f(s.BallDY), f(s.BallSpeed))
        .arg(s.ScoreLeft)
        .arg(s.ScoreRight)
        .arg(s.AwaitServe);
}

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyInputBitsZeroToFourSteerTheGame_data();
    void onlyInputBitsZeroToFourSteerTheGame();
};

void BadInputTest::onlyInputBitsZeroToFourSteerTheGame_data()
{
    // The driver's value is the players' inputs with `extra` laid over them; without
    // `played`, it is `extra` alone on every tick.
    QTest::addColumn<std::int32_t>("extra");
    QTest::addColumn<bool>("played");
    QTest::newRow("bit 5 during a game") << 32 << true;
    QTest::newRow("bits 5 to 30 during a game") << 0x7fffffe0 << true;
    QTest::newRow("the sign bit during a game") << Lowest << true;
    QTest::newRow("every bit above 4 during a game (negative)") << ~31 << true;
    QTest::newRow("INT32_MIN alone: nothing pressed") << Lowest << false;
    QTest::newRow("INT32_MAX: every input") << Highest << false;
    QTest::newRow("-1: every input") << -1 << false;
    QTest::newRow("-2: every input but 1") << -2 << false;
    QTest::newRow("-17: every input but 5") << -17 << false;
    QTest::newRow("INT32_MIN + 4: serve only") << Lowest + 4 << false;
}

void BadInputTest::onlyInputBitsZeroToFourSteerTheGame()
{
    QFETCH(std::int32_t, extra);
    QFETCH(bool, played);
    // Twins from the same seed, one fed the driver's value and one only its bits 0 to 4.
    GameRig raw, masked;
    for (GameRig *rig : {&raw, &masked}) {
        game::placeStars(rig->game.stars(), 471, rig->random);
        rig->game.start();
    }
    testsupport::AutoPlayers players(11);
    int tick = 0;
    testsupport::playToTheBanner(
        raw.timer,
        [&] {
            const std::int32_t value = (played ? players.inputs(raw.state(), 471) : 0) | extra;
            raw.tick(value);
            masked.tick(value & 31);
            ++tick;
            QCOMPARE(raw.state().InputBits, value);
            QCOMPARE(describe(raw.state()), describe(masked.state()));
            QCOMPARE(raw.timer.isEnabled(), masked.timer.isEnabled());
            if (tick % 10 == 0 || !raw.timer.isEnabled())
                QCOMPARE(raw.field.image(), masked.field.image());
        },
        played ? 100'000 : 3'000);
    QCOMPARE(raw.labels, masked.labels);
    QCOMPARE(raw.game.stars(), masked.game.stars());
    // A played game runs to its banner, so every part of the tick has seen the value.
    if (played)
        QVERIFY(!raw.timer.isEnabled());
    qInfo("%d ticks, score %d:%d", tick, raw.state().ScoreLeft, raw.state().ScoreRight);
}

QTEST_MAIN(BadInputTest)
#include "tst_badinput.moc"
