#pragma once

// A game on its own: a recording board, a 471-pixel field, a fake timer and a scripted
// generator, so a test can step it tick by tick and look at the field's pixels.

#include "draw/Canvas.h"
#include "game/Game.h"
#include "pixels/Pixels.h"
#include "support/FakeTimer.h"
#include "support/RecordingBoard.h"
#include "support/ScriptedRandom.h"

#include <QString>
#include <QStringList>

namespace gametest {

using game::GameState;

struct GameRig
{
    // The field drawn at a device pixel ratio; the game's sizes stay in logical pixels.
    explicit GameRig(int fieldSize = 471, double ratio = 1)
        : field(fieldSize, fieldSize, 2, draw::Black, draw::Black, ratio)
    {
        game.setFieldSize(static_cast<std::int16_t>(fieldSize));
        // Still, black stars at the corner: they neither show nor draw random numbers
        // unless a test gives them a speed.
        game.stars().fill(game::Star{});
    }

    // One tick with these inputs.
    void tick(std::int32_t inputs)
    {
        board.inputs = inputs;
        game.tick();
    }

    const GameState &state() const { return game.state(); }

    // How many pixels of the field have this colour.
    int count(draw::Colour colour) const { return testsupport::countPixels(field, colour); }

    testsupport::RecordingBoard board;
    draw::Canvas field;
    testsupport::FakeTimer timer{10};
    testsupport::ScriptedRandom random{7};
    // Every label update as "left:3" or "right:10".
    QStringList labels;
    game::Game game{board, field, timer, random, [this](game::Side side, const QString &text) {
                        labels << (side == game::Side::Left ? QStringLiteral("left:")
                                                            : QStringLiteral("right:")) +
                                      text;
                    }};
};

// A game in play at 0 to 0: the ball at (200, 200) going right and down at speed 2, so it
// moves by whole pixels; both paddles in the middle of their edges.
inline GameState inPlay()
{
    GameState s;
    s.PaddleWidth = 10;
    s.PaddleHeight = 110;
    s.BallWidth = 8;
    s.BallHeight = 8;
    s.PaddleLeftY = 180;
    s.PaddleRightY = 180;
    s.BallX = 200;
    s.BallY = 200;
    s.BallDX = 1;
    s.BallDY = 1;
    s.BallSpeed = 2;
    s.AwaitServe = 0;
    return s;
}

// The same game with the ball standing, waiting for a serve.
inline GameState waiting()
{
    GameState s = inPlay();
    s.AwaitServe = 1;
    return s;
}

// Plays the tick on which one side scores its last point, at the given score: the ball one
// step from the far edge, both paddles out of its way at the top.
inline void scoreTheLastPoint(GameRig &rig, int fieldSize, bool leftScores, int scoreLeft,
                              int scoreRight)
{
    rig.timer.setEnabled(true);
    GameState s = inPlay();
    s.ScoreLeft = scoreLeft;
    s.ScoreRight = scoreRight;
    s.PaddleLeftY = 0;
    s.PaddleRightY = 0;
    s.BallY = 200;
    s.BallDX = leftScores ? 1.0f : -1.0f;
    s.BallX = leftScores ? static_cast<float>(fieldSize - 8) : 1.0f;
    rig.game.setState(s);
    rig.tick(0);
}

} // namespace gametest
