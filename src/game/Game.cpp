#include "game/Game.h"

#include "common/Numbers.h"
#include "draw/Colour.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

constexpr std::int32_t PaddleWidth = 10;
constexpr std::int32_t PaddleHeight = 110;
constexpr std::int32_t BallSize = 8;
constexpr double StartSpeed = 2;
constexpr double SpeedPerServe = 0.15;

// Every serve starts above the middle, 100 pixels back from x 127 against its direction,
// whatever the size of the field.
constexpr float ServeY = 127;
constexpr float ServeXRight = 127 - 100;
constexpr float ServeXLeft = 127 + 100;

constexpr double Bend = 0.2;
constexpr double DriftPerScoreGap = 0.13;

// Pixels per tick for a paddle whose player has this score: the leader's paddle is faster.
double paddleStep(std::int32_t ownScore)
{
    return 1.75 + 0.3 * static_cast<double>(ownScore);
}

double wide(float value)
{
    return static_cast<double>(value);
}
float single(std::int32_t value)
{
    return static_cast<float>(value);
}

} // namespace

std::optional<Side> Game::winner() const
{
    const GameState &s = state_;
    if (std::max(s.ScoreLeft, s.ScoreRight) < PointsToWin)
        return std::nullopt;
    return s.ScoreLeft > s.ScoreRight ? Side::Left : Side::Right;
}

QString Game::winnerText(Side side)
{
    // In the language the program speaks now.
    return side == Side::Left
               ? QCoreApplication::translate("game::Game", "Linker Spieler gewinnt!")
               : QCoreApplication::translate("game::Game", "Der rechte Spieler hat gewonnen!");
}

void Game::start()
{
    timer_.setEnabled(true);
    GameState &s = state_;
    s.PaddleWidth = PaddleWidth;
    s.PaddleHeight = PaddleHeight;
    // A 24-bit fraction times a 16-bit size is exact in double, so the spot is a whole pixel
    // from 0 to FieldSize - 1 (the ball may stand partly outside the field until served).
    const double size = static_cast<float>(fieldSize_);
    s.BallX = common::toSingle(std::floor(wide(random_.next()) * size));
    s.BallY = common::toSingle(std::floor(wide(random_.next()) * size));
    s.BallWidth = BallSize;
    s.BallHeight = BallSize;
    s.BallSpeed = common::toSingle(StartSpeed);
    s.AwaitServe = 1;
    s.ScoreLeft = 0;
    s.ScoreRight = 0;
}

void Game::tick()
{
    GameState &s = state_;
    s.InputBits = board_.ReadAllDigital();

    const Move leftMove = movePaddle(s.PaddleLeftY, s.ScoreLeft, InputLeftUp, InputLeftDown);
    if ((s.InputBits & InputServe) != 0 && s.AwaitServe == 1)
        serve();
    const Move rightMove = movePaddle(s.PaddleRightY, s.ScoreRight, InputRightUp, InputRightDown);

    // A waiting ball neither moves nor collides; a ball served in this tick already moves.
    if (s.AwaitServe != 1) {
        moveBall();
        if (settlePaddleOrEdge(leftMove, rightMove) == Outcome::GameOver)
            return; // The banner stays alone on the field.
        bounceOffWalls();
    }
    redraw();
}

Game::Move Game::movePaddle(std::int32_t &paddleY, std::int32_t score, std::int32_t upBit,
                            std::int32_t downBit)
{
    const std::int32_t inputs = state_.InputBits;
    // The limit is tested before the step, so the last step may overshoot it a little. Up
    // wins over down: with both held, down is not even tried.
    if ((inputs & upBit) != 0) {
        if (paddleY > 0) {
            paddleY = common::toInt32(static_cast<double>(paddleY) - paddleStep(score));
            return Move::Up;
        }
    } else if ((inputs & downBit) != 0) {
        if (paddleY < common::checkedSub(fieldSize_, state_.PaddleHeight)) {
            paddleY = common::toInt32(paddleStep(score) + static_cast<double>(paddleY));
            return Move::Down;
        }
    }
    return Move::Still;
}

void Game::serve()
{
    GameState &s = state_;
    s.AwaitServe = 0;
    s.BallSpeed = common::toSingle(wide(s.BallSpeed) + SpeedPerServe);
    s.BallY = ServeY;
    // floor(r × 100) ≥ 50 exactly when r ≥ 0.5: an even chance for each direction.
    const bool left = common::floorToInt32(wide(random_.next()) * 100.0) >= 50;
    const bool up = common::floorToInt32(wide(random_.next()) * 100.0) >= 50;
    s.BallDX = left ? -1.0f : 1.0f;
    s.BallDY = up ? -1.0f : 1.0f;
    s.BallX = s.BallDX > 0 ? ServeXRight : ServeXLeft;
}

void Game::moveBall()
{
    GameState &s = state_;
    // The ball drifts to the right whichever way it goes, by an amount that grows with the
    // score gap but not with the ball's speed. Whoever trails, that helps the left player:
    // the ball reaches the right paddle sooner and the left one later.
    const std::int32_t gap = std::abs(common::checkedSub(s.ScoreRight, s.ScoreLeft));
    const double drift = DriftPerScoreGap * std::sqrt(static_cast<double>(gap));
    s.BallX = common::toSingle((wide(s.BallDX) * wide(s.BallSpeed) + wide(s.BallX)) + drift);
    s.BallY = common::toSingle(wide(s.BallDY) * wide(s.BallSpeed) + wide(s.BallY));
}

Game::Outcome Game::settlePaddleOrEdge(Move leftMove, Move rightMove)
{
    GameState &s = state_;
    const double size = fieldSize_;
    const double ballRight = wide(s.BallX) + s.BallWidth;
    const double ballBottom = wide(s.BallY) + s.BallHeight;
    const double ballTop = wide(s.BallY);

    // Only the paddle the ball moves towards counts, where it stands after this tick's move:
    // a ball already past its inner edge is still caught if the paddle comes over it.
    if (s.BallDX > 0) {
        const bool hit = ballRight >= common::checkedSub(fieldSize_, s.PaddleWidth) &&
                         ballBottom >= s.PaddleRightY &&
                         ballTop <= common::checkedAdd(s.PaddleRightY, s.PaddleHeight);
        if (hit) {
            s.BallDX = -s.BallDX;
            bend(rightMove);
            return Outcome::Continue;
        }
        if (ballRight >= size)
            return point(Side::Left, s.ScoreLeft);
    } else {
        const bool hit = wide(s.BallX) <= s.PaddleWidth && ballBottom >= s.PaddleLeftY &&
                         ballTop <= common::checkedAdd(s.PaddleLeftY, s.PaddleHeight);
        if (hit) {
            s.BallDX = -s.BallDX;
            bend(leftMove);
            return Outcome::Continue;
        }
        if (wide(s.BallX) <= 0)
            return point(Side::Right, s.ScoreRight);
    }
    return Outcome::Continue;
}

void Game::bend(Move paddleMove)
{
    // Only a paddle that really moved in this tick puts spin on the ball.
    GameState &s = state_;
    if (paddleMove == Move::Up)
        s.BallDY = common::toSingle(wide(s.BallDY) - Bend);
    else if (paddleMove == Move::Down)
        s.BallDY = common::toSingle(wide(s.BallDY) + Bend);
}

Game::Outcome Game::point(Side side, std::int32_t &score)
{
    score = common::checkedAdd(score, 1);
    if (scoreLabel_)
        scoreLabel_(side, QString::number(score));
    // The ball stays where it left the field, drawn there until the next serve.
    state_.AwaitServe = 1;
    if (score >= PointsToWin) {
        EndGame();
        return Outcome::GameOver;
    }
    return Outcome::Continue;
}

void Game::bounceOffWalls()
{
    GameState &s = state_;
    // Only the wall the ball moves towards: a ball still beyond a wall after turning must
    // not be turned back again.
    const bool bounce =
        s.BallDY < 0 ? wide(s.BallY) <= 0 : wide(s.BallY) + s.BallHeight >= fieldSize_;
    if (bounce)
        s.BallDY = -s.BallDY;
}

void Game::redraw()
{
    const GameState &s = state_;
    field_.clear();

    // Each star shows where it stood when the tick began and then moves on; one that has
    // passed the right edge (equality is not enough) comes back at the left at a new height.
    const float size = static_cast<float>(fieldSize_);
    for (Star &star : stars_) {
        // Speeds lie from 0.55 up to below 2.55, so the brightness fits in a byte.
        const auto level = static_cast<std::uint8_t>(common::toInt32(wide(star.Speed) * 100.0));
        field_.setPoint(star.X, star.Y, draw::grey(level));
        star.X = common::toSingle(wide(star.X) + wide(star.Speed));
        if (star.X > size) {
            star.X = 0;
            star.Y = common::toSingle(wide(random_.next()) * wide(size));
        }
    }

    field_.fillBox(s.BallX, s.BallY, common::toSingle(wide(s.BallX) + s.BallWidth),
                   common::toSingle(wide(s.BallY) + s.BallHeight), draw::Green);
    field_.fillBox(0, single(s.PaddleLeftY), single(s.PaddleWidth),
                   single(common::checkedAdd(s.PaddleLeftY, s.PaddleHeight)), draw::Red);
    field_.fillBox(single(common::checkedSub(fieldSize_, s.PaddleWidth)), single(s.PaddleRightY),
                   single(fieldSize_), single(common::checkedAdd(s.PaddleRightY, s.PaddleHeight)),
                   draw::Yellow);
}

void Game::EndGame()
{
    field_.clear();
    timer_.setEnabled(false);
    const QString text =
        winnerText(state_.ScoreLeft > state_.ScoreRight ? Side::Left : Side::Right);
    // The font and colour stay set: the playfield gives every colour itself and prints no text.
    field_.setFontName(QStringLiteral("Tahoma"));
    field_.setFontSize(22);
    field_.setForeColour(draw::Green);
    const double w = field_.textWidth(text);
    const double h = field_.textHeight();
    const double size = fieldSize_;
    // The field is square, so its one size centres the text both ways; a text wider than the
    // field gets a negative x and is clipped on both sides.
    field_.setCurrentPosition(common::toSingle((size - w) * 0.5),
                              common::toSingle((size - h) * 0.5));
    field_.print(text);
}

} // namespace game
