// The game's rules, stepped tick by tick: start, inputs, paddles, serve, ball movement,
// paddle hits, points and walls.

#include "tst_game_rig.h"

#include <QTest>
#include <cmath>

using namespace gametest;
using game::InputLeftDown;
using game::InputLeftUp;
using game::InputRightDown;
using game::InputRightUp;
using game::InputServe;

// Each test builds its own rig, writes a whole GameState into the game, runs one or a few ticks by
// hand and reads the state back, so no test depends on another or on a running timer. Qt Test runs
// a slot ending in _data before its namesake and calls that test once for each row. The expected
// numbers follow from a 471-pixel field, an 8-pixel ball and 10 by 110 paddles, so changing one of
// those sizes shifts many rows.
class GameTest : public QObject
{
    Q_OBJECT

private slots:
    void startSetsUpANewGameAndTouchesNothingElse();
    void eachTickReadsTheInputsOnceFirst();
    void paddlesMoveByWholePixelsWithinTheirLimits_data();
    void paddlesMoveByWholePixelsWithinTheirLimits();
    void serveSpotAndDirection_data();
    void serveSpotAndDirection();
    void serveNeedsAWaitingBallAndComesRightAfterAPoint();
    void ballDriftsRightWhenTheScoresDiffer_data();
    void ballDriftsRightWhenTheScoresDiffer();
    void paddleHitsBendsAndPoints_data();
    void paddleHitsBendsAndPoints();
    void fiveBendsEndNearZeroButNeverAtIt();
    void wallsTurnTheBallOnlyTowardsItsTravel_data();
    void wallsTurnTheBallOnlyTowardsItsTravel();
    void aPointLeavesTheBallWhereItLeftAndStillTestsTheWalls();
    void theTenthPointEndsTheGameWithoutRedraw();
    void aRestartAfterTenToSevenKeepsTheLabels();
};

// Splits the state in two: what a start must overwrite, and what it must leave as the last game
// left it. Fields in the first group begin with values a start would not give them, so a forgotten
// reset shows up.
void GameTest::startSetsUpANewGameAndTouchesNothingElse()
{
    GameRig rig;
    // A game in the middle of play: the start must reset it whatever it was doing.
    GameState before = inPlay();
    before.PaddleLeftY = 37;
    before.PaddleRightY = 250;
    before.ScoreLeft = 7;
    before.ScoreRight = 3;
    before.BallSpeed = 3.1f;
    before.BallDX = -1;
    before.BallDY = 0.6f;
    before.InputBits = 21;
    rig.game.setState(before);
    // One star gets a value of its own, so the comparison with the saved copy would notice a start
    // that refills or moves the stars.
    rig.game.stars()[5] = game::Star{12.5f, 40.25f, 1.5f};
    const game::Stars stars = rig.game.stars();
    // The first draw becomes X and the second Y. 0.5 × 471 = 235.5 gives 235; the other value is
    // the largest float below 1, and its product must still round down to 470, not reach 471.
    rig.random.script = {0.5f, 0.99999994f};

    rig.game.start();

    const GameState &s = rig.state();
    QVERIFY(rig.timer.isEnabled());
    QCOMPARE(rig.timer.interval(), 10);
    QCOMPARE(s.PaddleWidth, 10);
    QCOMPARE(s.PaddleHeight, 110);
    QCOMPARE(s.BallWidth, 8);
    QCOMPARE(s.BallHeight, 8);
    // floor(r × 471): whole pixels from 0 to 470.
    QCOMPARE(s.BallX, 235.0f);
    QCOMPARE(s.BallY, 470.0f);
    QCOMPARE(s.BallSpeed, 2.0f);
    QCOMPARE(s.AwaitServe, 1);
    QCOMPARE(s.ScoreLeft, 0);
    QCOMPARE(s.ScoreRight, 0);
    QCOMPARE(rig.random.draws, 2);

    // Paddles, input bits and ball direction carry over. The old direction does no harm, since the
    // next serve sets both parts of it before the ball moves.
    QCOMPARE(s.PaddleLeftY, 37);
    QCOMPARE(s.PaddleRightY, 250);
    QCOMPARE(s.InputBits, 21);
    QCOMPARE(s.BallDX, -1.0f);
    QCOMPARE(s.BallDY, 0.6f);
    QVERIFY(rig.game.stars() == stars);
    QVERIFY(rig.labels.isEmpty());
    QVERIFY(rig.board.calls.isEmpty());
}

// Calls the game's own tick with two scripted board readings, one for each tick, to show that the
// reading is taken before the paddles move and acts in the same tick.
void GameTest::eachTickReadsTheInputsOnceFirst()
{
    GameRig rig;
    rig.game.setState(waiting());
    // Bits above input 5 are kept but do nothing.
    rig.board.scriptedInputs = {InputLeftUp | 32 | 64, 0};
    rig.game.tick();
    QCOMPARE(rig.board.calls, QStringList{QStringLiteral("ReadAllDigital")});
    QCOMPARE(rig.state().InputBits, InputLeftUp | 32 | 64);
    // At score 0 the step is 1.75, rounded to 2, so the left paddle goes from 180 to 178. The
    // right one stays at 180, which shows that bits 32 and 64 move nothing.
    QCOMPARE(rig.state().PaddleLeftY, 178);
    QCOMPARE(rig.state().PaddleRightY, 180);

    rig.game.tick();
    QCOMPARE(rig.board.calls.size(), 2);
    // A new reading replaces the old bits instead of being added to them; otherwise a released
    // button would stay held.
    QCOMPARE(rig.state().InputBits, 0);
}

// The limits are tested on the position before the step, and the result is not clamped. A paddle
// may therefore end slightly outside the field, and these rows fix that overshoot as part of the
// rules.
void GameTest::paddlesMoveByWholePixelsWithinTheirLimits_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("leftFrom");
    QTest::addColumn<int>("rightFrom");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("leftTo");
    QTest::addColumn<int>("rightTo");

    // step = 1.75 + 0.3 × own score, rounded onto whole pixels.
    const int pixels[10] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
    // Covers every score a running game can have, since the tenth point ends it. At score 2 the
    // step is 2.35, which gives 2; at score 3 it is 2.65, which gives 3.
    for (int score = 0; score < 10; ++score)
        QTest::addRow("own score %d: left up, right down", score)
            << score << 100 << 100 << (InputLeftUp | InputRightDown) << 100 - pixels[score]
            << 100 + pixels[score];
    QTest::newRow("left down, right up")
        << 0 << 100 << 100 << (InputLeftDown | InputRightUp) << 102 << 98;
    QTest::newRow("no input") << 0 << 100 << 100 << 0 << 100 << 100;
    // 27 is 1 + 2 + 8 + 16, the four paddle inputs at once.
    QTest::newRow("both held: up wins") << 0 << 100 << 100 << 27 << 98 << 98;
    // Up wins even where it cannot move: the blocked paddle does not fall back to the down input.
    QTest::newRow("both held at the top: stays") << 0 << 0 << 0 << 27 << 0 << 0;
    QTest::newRow("one below the top overshoots to -1")
        << 0 << 1 << 1 << (InputLeftUp | InputRightUp) << -1 << -1;
    QTest::newRow("above the top: no further")
        << 0 << -1 << -1 << (InputLeftUp | InputRightUp) << -1 << -1;
    // The bottom limit is 471 - 110 = 361. From 360 a step is still allowed, and at score 9 it is
    // 4 pixels, so the paddle ends at 364.
    QTest::newRow("a pixel above the bottom limit overshoots by 3")
        << 9 << 360 << 360 << (InputLeftDown | InputRightDown) << 364 << 364;
    QTest::newRow("at the bottom limit: stays")
        << 9 << 361 << 361 << (InputLeftDown | InputRightDown) << 361 << 361;
    QTest::newRow("past the bottom limit: stays")
        << 0 << 364 << 364 << (InputLeftDown | InputRightDown) << 364 << 364;
    QTest::newRow("past the bottom limit, up still works")
        << 0 << 364 << 364 << (InputLeftUp | InputRightUp) << 362 << 362;
}

// The ball is waiting, so it can neither score nor hit a paddle while the steps are measured. Both
// sides get the same score, and one row checks both paddles.
void GameTest::paddlesMoveByWholePixelsWithinTheirLimits()
{
    QFETCH(int, score);
    QFETCH(int, leftFrom);
    QFETCH(int, rightFrom);
    QFETCH(int, inputs);
    QFETCH(int, leftTo);
    QFETCH(int, rightTo);

    GameRig rig;
    GameState s = waiting();
    s.ScoreLeft = score;
    s.ScoreRight = score;
    s.PaddleLeftY = leftFrom;
    s.PaddleRightY = rightFrom;
    rig.game.setState(s);
    rig.tick(inputs);
    QCOMPARE(rig.state().PaddleLeftY, leftTo);
    QCOMPARE(rig.state().PaddleRightY, rightTo);
}

// Taking the first move off the expected positions gives the serve spots: 29.15 - 2.15 = 27 going
// right and 224.85 + 2.15 = 227 going left, both at a height of 127. The first draw picks the side
// and the second up or down.
void GameTest::serveSpotAndDirection_data()
{
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    // The ball already moves in the tick of its serve, at the raised speed 2.15.
    QTest::newRow("right and down") << 0.0f << 0.25f << 1.0f << 1.0f << 29.15f << 129.15f;
    QTest::newRow("left and up") << 0.5f << 0.75f << -1.0f << -1.0f << 224.85f << 124.85f;
    // These are the largest floats below 0.5 and below 1. The first shows that exactly 0.5 is the
    // smallest value that serves to the left.
    QTest::newRow("just under a half goes right, just under one goes up")
        << 0.49999997f << 0.99999994f << 1.0f << -1.0f << 29.15f << 124.85f;
}

void GameTest::serveSpotAndDirection()
{
    QFETCH(float, r1);
    QFETCH(float, r2);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(float, x);
    QFETCH(float, y);

    GameRig rig;
    GameState s = waiting();
    // Far from either serve spot, so the expected position can only come from the serve placing
    // the ball.
    s.BallX = 400;
    s.BallY = 400;
    rig.game.setState(s);
    rig.random.script = {r1, r2};
    rig.tick(InputServe);

    const GameState &after = rig.state();
    QCOMPARE(after.AwaitServe, 0);
    QCOMPARE(after.BallSpeed, 2.15f);
    QCOMPARE(after.BallDX, dx);
    QCOMPARE(after.BallDY, dy);
    QCOMPARE(after.BallX, x);
    QCOMPARE(after.BallY, y);
    QCOMPARE(rig.random.draws, 2);
    // A serve touches neither paddles nor scores nor labels.
    QCOMPARE(after.PaddleLeftY, 180);
    QCOMPARE(after.PaddleRightY, 180);
    QCOMPARE(after.ScoreLeft, 0);
    QCOMPARE(after.ScoreRight, 0);
    QVERIFY(rig.labels.isEmpty());
}

// Holds the serve button through three ticks: ball in play, point scored, ball served again. The
// serve is decided before the point in a tick, so the button cannot serve in the tick that scores.
void GameTest::serveNeedsAWaitingBallAndComesRightAfterAPoint()
{
    GameRig rig;
    GameState s = inPlay();
    s.BallSpeed = 2.15f;
    s.BallX = 459; // two ticks from the right edge, the right paddle far away
    s.BallY = 300;
    s.PaddleRightY = 0;
    rig.game.setState(s);

    // Held while the ball is in play: no serve, the ball just moves on.
    rig.tick(InputServe);
    QCOMPARE(rig.random.draws, 0);
    QCOMPARE(rig.state().BallSpeed, 2.15f);
    QCOMPARE(rig.state().AwaitServe, 0);

    // The first tick took the ball to 461.15, its right side at 469.15, still inside. This one
    // takes it to 463.3, and 471.3 is past the edge at 471. The right paddle ends at 110, far
    // above the ball.
    rig.tick(InputServe);
    QCOMPARE(rig.state().ScoreLeft, 1);
    QCOMPARE(rig.state().AwaitServe, 1);

    // Still held: served on the very next tick, 0.15 faster.
    rig.random.script = {0.75f, 0.25f};
    rig.tick(InputServe);
    QCOMPARE(rig.state().AwaitServe, 0);
    QCOMPARE(rig.state().BallSpeed, 2.3f);
    QCOMPARE(rig.random.draws, 2);
}

// For 5 to 2 the drift is 0.13 × √3 = 0.22517, and for 0 to 9 it is 0.13 × 3 = 0.39. It is added
// to X whichever way the ball travels, so a ball going left is slowed: 200 - 2 + 0.22517 =
// 198.22517.
void GameTest::ballDriftsRightWhenTheScoresDiffer_data()
{
    QTest::addColumn<int>("scoreLeft");
    QTest::addColumn<int>("scoreRight");
    QTest::addColumn<float>("dx");
    QTest::addColumn<double>("x");

    // From x 200 at speed 2; the drift is 0.13 × √|gap|, not scaled by the speed.
    QTest::newRow("equal scores: none") << 4 << 4 << 1.0f << 202.0;
    QTest::newRow("5 to 2, going right") << 5 << 2 << 1.0f << 202.22517;
    QTest::newRow("5 to 2, going left") << 5 << 2 << -1.0f << 198.22517;
    QTest::newRow("2 to 5 drifts right too") << 2 << 5 << -1.0f << 198.22517;
    QTest::newRow("0 to 9") << 0 << 9 << 1.0f << 202.39;
}

void GameTest::ballDriftsRightWhenTheScoresDiffer()
{
    QFETCH(int, scoreLeft);
    QFETCH(int, scoreRight);
    QFETCH(float, dx);
    QFETCH(double, x);

    GameRig rig;
    GameState s = inPlay();
    s.ScoreLeft = scoreLeft;
    s.ScoreRight = scoreRight;
    s.BallDX = dx;
    rig.game.setState(s);
    rig.tick(0);
    // QCOMPARE lets floats differ by about one part in 100,000, which is 0.002 here. This bound is
    // much tighter, little more than the step of 0.000015 between neighbouring floats near 200.
    QVERIFY2(std::abs(static_cast<double>(rig.state().BallX) - x) < 2e-5,
             qPrintable(QString::number(static_cast<double>(rig.state().BallX), 'g', 9)));
    // The drift acts on X alone; Y makes its plain move of 2.
    QCOMPARE(rig.state().BallY, 202.0f);
}

// Each tick moves the paddles and the ball first, then tests for a hit and then for a point.
// Touching counts as a hit: a ball starting at (451, 98) moves to (453, 100), so its right side is
// at 461 and its bottom at 108, exactly the corner of a paddle at 108.
void GameTest::paddleHitsBendsAndPoints_data()
{
    QTest::addColumn<float>("ballX");
    QTest::addColumn<float>("ballY");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<int>("leftY");
    QTest::addColumn<int>("rightY");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<float>("newDX");
    QTest::addColumn<float>("newDY");
    QTest::addColumn<int>("scoreLeft");
    QTest::addColumn<int>("scoreRight");

    // The ball moves 2 pixels each way before the tests. Paddles: 10 × 110; the right one
    // starts at x 461; the field is 471 wide.
    QTest::newRow("touching the right paddle's top corner hits")
        << 451.f << 98.f << 1.f << 1.f << 180 << 108 << 0 << -1.f << 1.f << 0 << 0;
    // The ball's bottom is at 108 and the paddle now starts at 109, so they no longer touch.
    QTest::newRow("a pixel above the right paddle misses")
        << 451.f << 98.f << 1.f << 1.f << 180 << 109 << 0 << 1.f << 1.f << 0 << 0;
    // The ball's top moves to 290, which is the paddle's bottom edge, 180 + 110.
    QTest::newRow("touching the right paddle's bottom edge hits")
        << 451.f << 288.f << 1.f << 1.f << 180 << 180 << 0 << -1.f << 1.f << 0 << 0;
    QTest::newRow("a pixel below the right paddle misses")
        << 451.f << 289.f << 1.f << 1.f << 180 << 180 << 0 << 1.f << 1.f << 0 << 0;
    QTest::newRow("touching the left paddle hits")
        << 12.f << 200.f << -1.f << 1.f << 180 << 180 << 0 << 1.f << 1.f << 0 << 0;
    QTest::newRow("a pixel short of the left paddle misses")
        << 13.f << 200.f << -1.f << 1.f << 180 << 180 << 0 << -1.f << 1.f << 0 << 0;
    QTest::newRow("moving right, the left paddle is not tested")
        << 6.f << 200.f << 1.f << 1.f << 180 << 180 << 0 << 1.f << 1.f << 0 << 0;
    // The ball's right side ends at 471, on the field's edge, yet no point is counted: like the
    // paddle, that edge is tested only for a ball moving right.
    QTest::newRow("moving left, the right paddle is not tested")
        << 465.f << 200.f << -1.f << 1.f << 180 << 180 << 0 << -1.f << 1.f << 0 << 0;

    QTest::newRow("right paddle moving up bends up")
        << 451.f << 200.f << 1.f << 1.f << 180 << 180 << InputRightUp << -1.f << 0.8f << 0 << 0;
    QTest::newRow("right paddle moving down bends down")
        << 451.f << 200.f << 1.f << 1.f << 180 << 180 << InputRightDown << -1.f << 1.2f << 0 << 0;
    QTest::newRow("left paddle moving up bends up")
        << 12.f << 200.f << -1.f << 1.f << 180 << 180 << InputLeftUp << 1.f << 0.8f << 0 << 0;
    QTest::newRow("left paddle moving down bends down")
        << 12.f << 200.f << -1.f << 1.f << 180 << 180 << InputLeftDown << 1.f << 1.2f << 0 << 0;
    // A bend adds to or takes from the vertical direction whatever its sign: -1 - 0.2 = -1.2, so a
    // rising ball gets steeper where a falling one gets flatter.
    QTest::newRow("a rising ball is bent the same way")
        << 451.f << 200.f << 1.f << -1.f << 180 << 180 << InputRightUp << -1.f << -1.2f << 0 << 0;
    QTest::newRow("the other paddle's move does not bend")
        << 451.f << 200.f << 1.f << 1.f << 180 << 180 << InputLeftUp << -1.f << 1.f << 0 << 0;
    // The bend follows the paddle's real movement and not the button: at 361 it cannot go down, so
    // the hit only turns the ball back.
    QTest::newRow("a paddle held at its bottom limit does not bend")
        << 451.f << 400.f << 1.f << 1.f << 180 << 361 << InputRightDown << -1.f << 1.f << 0 << 0;
    QTest::newRow("a paddle held at the top by both inputs does not bend")
        << 12.f << 20.f << -1.f << 1.f << 0 << 180 << (InputLeftUp | InputLeftDown) << 1.f << 1.f
        << 0 << 0;

    // Past the inner edge at x 461 but not yet at the field's edge.
    QTest::newRow("a paddle coming over a ball past its inner edge hits")
        << 457.f << 209.f << 1.f << 1.f << 180 << 100 << InputRightDown << -1.f << 1.2f << 0 << 0;
    // The ball's top moves to 211. A paddle standing at 100 ends at 210 and misses it, while one
    // moving down 2 ends at 212 and hits, so the paddle has to move before the hit test.
    QTest::newRow("the same ball with the paddle standing still goes on")
        << 457.f << 209.f << 1.f << 1.f << 180 << 100 << 0 << 1.f << 1.f << 0 << 0;

    QTest::newRow("passing the right edge scores for the left")
        << 462.f << 300.f << 1.f << 1.f << 180 << 0 << 0 << 1.f << 1.f << 1 << 0;
    // 461 + 2 + 8 = 471, so reaching the edge is enough for a point.
    QTest::newRow("reaching the right edge exactly scores")
        << 461.f << 300.f << 1.f << 1.f << 180 << 0 << 0 << 1.f << 1.f << 1 << 0;
    QTest::newRow("reaching the left edge scores for the right")
        << 2.f << 300.f << -1.f << 1.f << 0 << 180 << 0 << -1.f << 1.f << 0 << 1;
    QTest::newRow("a pixel before the left edge: no point")
        << 3.f << 300.f << -1.f << 1.f << 0 << 180 << 0 << -1.f << 1.f << 0 << 0;
}

void GameTest::paddleHitsBendsAndPoints()
{
    QFETCH(float, ballX);
    QFETCH(float, ballY);
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(int, leftY);
    QFETCH(int, rightY);
    QFETCH(int, inputs);
    QFETCH(float, newDX);
    QFETCH(float, newDY);
    QFETCH(int, scoreLeft);
    QFETCH(int, scoreRight);

    GameRig rig;
    GameState s = inPlay();
    s.BallX = ballX;
    s.BallY = ballY;
    s.BallDX = dx;
    s.BallDY = dy;
    s.PaddleLeftY = leftY;
    s.PaddleRightY = rightY;
    rig.game.setState(s);
    rig.tick(inputs);

    const GameState &after = rig.state();
    QCOMPARE(after.BallDX, newDX);
    QCOMPARE(after.BallDY, newDY);
    QCOMPARE(after.ScoreLeft, scoreLeft);
    QCOMPARE(after.ScoreRight, scoreRight);
    // One tick gives at most one point and AwaitServe is 0 or 1, so the sum of the expected scores
    // is also the expected flag.
    QCOMPARE(after.AwaitServe, scoreLeft + scoreRight);
    // A hit or a point only changes directions: the ball is never put back.
    QCOMPARE(after.BallX, ballX + 2 * dx);
    QCOMPARE(after.BallY, ballY + 2 * dy);
}

void GameTest::fiveBendsEndNearZeroButNeverAtIt()
{
    // Each bend is stored as single precision, so the error of 0.2 piles up instead of
    // cancelling: five bends from 1 end just above zero.
    GameRig rig;
    // Only this value is carried from one bend to the next; everything else is set afresh, so each
    // tick is a first hit on a paddle moving up.
    float dy = 1;
    const double expected[5] = {0.8, 0.6, 0.4, 0.2, 3.3e-8};
    for (int bend = 0; bend < 5; ++bend) {
        GameState s = inPlay();
        s.BallX = 451; // touches the right paddle after its move
        s.BallDY = dy;
        rig.game.setState(s);
        rig.tick(InputRightUp);
        dy = rig.state().BallDY;
        QCOMPARE(rig.state().BallDX, -1.0f);
        QVERIFY2(std::abs(static_cast<double>(dy) - expected[bend]) < 1e-7,
                 qPrintable(QStringLiteral("bend %1 gave %2").arg(bend + 1).arg(dy, 0, 'g', 9)));
    }
    QVERIFY(dy != 0.0f);
    // The fourth bend leaves about 0.20000003, and taking 0.2 away leaves 3.3e-8. Keeping the
    // value in double precision would end near 5.6e-17, which this range rejects.
    QVERIFY(dy > 3.0e-8f && dy < 3.6e-8f);
}

// At the top, 2 - 2 = 0 counts as reached; at the bottom, 461 + 2 + 8 = 471 does. A ball already
// heading back must not be turned again while still beyond the wall, or it would be caught there.
void GameTest::wallsTurnTheBallOnlyTowardsItsTravel_data()
{
    QTest::addColumn<float>("ballY");
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("newDY");

    // After a move of 2 pixels; the ball is 8 high, the field 471.
    QTest::newRow("top reached") << 2.f << -1.f << 1.f;
    QTest::newRow("top not yet reached") << 3.f << -1.f << -1.f;
    QTest::newRow("beyond the top but already turned") << -3.f << 1.f << 1.f;
    QTest::newRow("bottom reached") << 461.f << 1.f << -1.f;
    QTest::newRow("bottom not yet reached") << 460.f << 1.f << 1.f;
    QTest::newRow("beyond the bottom but already turned") << 470.f << -1.f << -1.f;
    QTest::newRow("a bent ball turns keeping its bend") << 463.f << 1.2f << -1.2f;
}

void GameTest::wallsTurnTheBallOnlyTowardsItsTravel()
{
    QFETCH(float, ballY);
    QFETCH(float, dy);
    QFETCH(float, newDY);

    GameRig rig;
    GameState s = inPlay();
    s.BallY = ballY;
    s.BallDY = dy;
    rig.game.setState(s);
    rig.tick(0);
    QCOMPARE(rig.state().BallDY, newDY);
    QCOMPARE(rig.state().BallDX, 1.0f);
}

// An ordinary point does not cut the tick short: the same tick still turns the ball at the bottom
// wall, as 461 + 2 + 8 = 471, and draws the picture.
void GameTest::aPointLeavesTheBallWhereItLeftAndStillTestsTheWalls()
{
    GameRig rig;
    GameState s = inPlay();
    s.BallX = 462;
    s.BallY = 461; // leaves at the bottom right corner
    s.PaddleRightY = 0;
    rig.game.setState(s);
    rig.tick(0);

    QCOMPARE(rig.labels, QStringList{QStringLiteral("left:1")});
    QCOMPARE(rig.state().AwaitServe, 1);
    QCOMPARE(rig.state().BallDY, -1.0f);

    // Still drawn where it left, cut off by the edges.
    QCOMPARE(rig.field.pixel(464, 463), draw::Green);
    QCOMPARE(rig.field.pixel(470, 470), draw::Green);
    QCOMPARE(rig.field.pixel(463, 463), draw::Black);

    // Waiting now: later ticks neither move it nor count again.
    rig.tick(0);
    // The scores now differ, yet X stays at 464: the drift, too, applies only to a ball in play.
    QCOMPARE(rig.state().BallX, 464.0f);
    QCOMPARE(rig.state().BallY, 463.0f);
    QCOMPARE(rig.labels.size(), 1);
}

namespace {

// Plays the point that ends a game 10 to 7 for the left player.
void playTenthPoint(GameRig &rig)
{
    rig.timer.setEnabled(true);
    GameState s = inPlay();
    s.ScoreLeft = 9;
    s.ScoreRight = 7;
    s.BallX = 462;
    s.BallY = 462; // would also turn at the bottom wall, had the tick gone on
    s.PaddleRightY = 0;
    rig.game.setState(s);
    rig.tick(0);
}

} // namespace

// Unlike an earlier point, the tenth ends its tick at once, before the wall test, the stars and
// the normal drawing.
void GameTest::theTenthPointEndsTheGameWithoutRedraw()
{
    GameRig rig;
    rig.game.stars()[0] = game::Star{100.5f, 100.5f, 1.5f};
    rig.game.stars()[1] = game::Star{470.5f, 100.5f, 2.5f}; // would wrap if moved
    const game::Stars stars = rig.game.stars();
    playTenthPoint(rig);

    QCOMPARE(rig.labels, QStringList{QStringLiteral("left:10")});
    QCOMPARE(rig.state().ScoreLeft, 10);
    QCOMPARE(rig.state().AwaitServe, 1);
    QVERIFY(!rig.timer.isEnabled());
    // The ball's bottom reached 462 + 2 + 8 = 472, past the wall, so a direction still at 1 shows
    // that the wall test was skipped.
    QCOMPARE(rig.state().BallDY, 1.0f);
    // Only the banner: no stars moved, no ball, no paddles.
    QVERIFY(rig.game.stars() == stars);
    // The second star would have gone to 470.5 + 2.5 = 473, past the edge, and drawn a random
    // number for its new height.
    QCOMPARE(rig.random.draws, 0);
    QCOMPARE(rig.count(draw::Red), 0);
    QCOMPARE(rig.count(draw::Yellow), 0);
    QCOMPARE(rig.field.pixel(100, 100), draw::Black);
    QVERIFY(rig.count(draw::Green) > 0);
}

// A start zeroes the scores but sends nothing to the labels, so the left label goes on showing 10
// until the left player scores again.
void GameTest::aRestartAfterTenToSevenKeepsTheLabels()
{
    GameRig rig;
    playTenthPoint(rig);
    rig.game.start();
    QVERIFY(rig.timer.isEnabled());
    QCOMPARE(rig.state().ScoreLeft, 0);
    QCOMPARE(rig.state().ScoreRight, 0);
    QCOMPARE(rig.labels, QStringList{QStringLiteral("left:10")});

    // The right player scores first: only its label changes, to "1".
    GameState s = rig.state();
    // Puts the ball in play without a serve, so that the next tick takes it from 2 to 0, the left
    // edge, with the left paddle far above it.
    s.AwaitServe = 0;
    s.BallX = 2;
    s.BallY = 300;
    s.BallDX = -1;
    s.BallDY = 1;
    s.PaddleLeftY = 0;
    rig.game.setState(s);
    rig.tick(0);
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma in the list would split it into two macro arguments.
    QCOMPARE(rig.labels, (QStringList{QStringLiteral("left:10"), QStringLiteral("right:1")}));
    QVERIFY(rig.timer.isEnabled());
}

QTEST_MAIN(GameTest)
#include "tst_game.moc"
