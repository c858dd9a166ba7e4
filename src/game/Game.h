#pragma once

#include "board/Board.h"
#include "common/Random.h"
#include "common/Timer.h"
#include "draw/Canvas.h"
#include "game/Controls.h"
#include "game/Stars.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace game {

enum class Side
{
    Left,
    Right
};

// Everything a game keeps from one tick to the next. Positions and sizes are field pixels;
// the widths and precisions are part of the game's behaviour (whole-pixel paddles, ball
// arithmetic rounded to single precision after every step), so keep them as they are.
struct GameState
{
    // Top edges of the paddles; the left one covers x 0..PaddleWidth, the right one
    // x FieldSize - PaddleWidth..FieldSize.
    std::int32_t PaddleLeftY = 0;
    std::int32_t PaddleRightY = 0;
    std::int32_t PaddleWidth = 0;
    std::int32_t PaddleHeight = 0;
    // Top-left corner of the ball's box.
    float BallX = 0;
    float BallY = 0;
    // +1 or -1 horizontally; vertically also bent by moving paddles, so any value.
    float BallDX = 0;
    float BallDY = 0;
    std::int32_t BallWidth = 0;
    std::int32_t BallHeight = 0;
    std::int32_t ScoreLeft = 0;
    std::int32_t ScoreRight = 0;
    // Pixels per tick along each direction.
    float BallSpeed = 0;
    // The board's inputs as read by the latest tick.
    std::int32_t InputBits = 0;
    // 1 while the ball stands waiting for a serve, 0 while it is in play.
    std::int32_t AwaitServe = 0;
};

// The two-player paddle game on the square game surface. It holds no widget: the board,
// the surface's canvas, the game timer and the random generator are handed in, so a test
// can step it tick by tick and read the canvas's pixels.
class Game
{
public:
    // Sets the caption of a player's score label.
    using ScoreLabel = std::function<void(Side side, const QString &text)>;

    static constexpr std::int32_t PointsToWin = 10;

    Game(board::Board &board, draw::Canvas &field, common::Timer &timer, common::Random &random,
         ScoreLabel scoreLabel)
        : board_(board), field_(field), timer_(timer), random_(random),
          scoreLabel_(std::move(scoreLabel))
    {}

    // The field's drawing width, taken once at start-up.
    std::int16_t FieldSize() const { return fieldSize_; }
    void setFieldSize(std::int16_t size) { fieldSize_ = size; }

    game::Stars &stars() { return stars_; }
    const game::Stars &stars() const { return stars_; }

    const GameState &state() const { return state_; }
    // Replaces the whole state; for tests and tools that need a game in a given position.
    void setState(const GameState &state) { state_ = state; }

    // The side that has won the game on the field: none while it is played, or before the
    // first game.
    std::optional<Side> winner() const;
    // The banner a won game shows on the field.
    static QString winnerText(Side side);

    // The start button: a new game waiting for its first serve. Also restarts a running
    // game; the paddles, the score labels and the stars stay as they are.
    void start();
    // One tick of the game timer: inputs, paddles, serve, ball, points, then the redraw.
    void tick();

private:
    enum class Move
    {
        Up = -1,
        Still = 0,
        Down = 1
    };
    enum class Outcome
    {
        Continue,
        GameOver
    };

    Move movePaddle(std::int32_t &paddleY, std::int32_t score, std::int32_t upBit,
                    std::int32_t downBit);
    void serve();
    void moveBall();
    Outcome settlePaddleOrEdge(Move leftMove, Move rightMove);
    void bend(Move paddleMove);
    Outcome point(Side side, std::int32_t &score);
    void bounceOffWalls();
    void redraw();
    void EndGame();

    board::Board &board_;
    draw::Canvas &field_;
    common::Timer &timer_;
    common::Random &random_;
    ScoreLabel scoreLabel_;
    std::int16_t fieldSize_ = 0;
    game::Stars stars_{};
    GameState state_{};
};

} // namespace game
