#pragma once

#include "board/Board.h"
#include "common/Random.h"
#include "common/Timer.h"
#include "draw/Canvas.h"
#include "game/Stars.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace game {

enum class Side { Left, Right };

// The two-player paddle game on the square game surface.
class Game
{
public:
    // Sets the caption of a player's score label.
    using ScoreLabel = std::function<void(Side side, const QString &text)>;

    Game(board::Board &board, draw::Canvas &field, common::Timer &timer, common::Random &random,
         ScoreLabel scoreLabel)
        : board_(board), field_(field), timer_(timer), random_(random),
          scoreLabel_(std::move(scoreLabel))
    {
    }

    // The field's drawing width, taken once at start-up.
    std::int16_t FieldSize() const { return fieldSize_; }
    void setFieldSize(std::int16_t size) { fieldSize_ = size; }

    game::Stars &stars() { return stars_; }
    const game::Stars &stars() const { return stars_; }

    // The start button: a new game waiting for its first serve.
    void start();
    // One tick of the game timer.
    void tick();

private:
    board::Board &board_;
    draw::Canvas &field_;
    common::Timer &timer_;
    common::Random &random_;
    ScoreLabel scoreLabel_;
    std::int16_t fieldSize_ = 0;
    game::Stars stars_{};
};

} // namespace game
