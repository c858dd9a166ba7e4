#pragma once

#include "game/Game.h"

#include <cstdint>
#include <random>

namespace testsupport {

// Two seeded players who watch the game and press the board's inputs. Each plays in
// stretches of a few to a few dozen ticks: in some stretches the player follows the ball
// with the paddle, in the others holds a random pair of inputs; now and then a random
// burst of all five bits comes in as noise. A waiting ball is served after a short pause.
// They rally often enough for long games and miss often enough that every game ends.
class AutoPlayers
{
public:
    explicit AutoPlayers(std::uint64_t seed, double skill = 0.7) : engine_(seed), skill_(skill) {}

    // The share of stretches in which a player follows the ball, 0 to 1.
    void setSkill(double skill) { skill_ = skill; }

    // The input bits for the next tick of a game in this state.
    std::int32_t inputs(const game::GameState &s, int fieldSize)
    {
        std::int32_t bits =
            left_.press(*this, s, s.PaddleLeftY, game::InputLeftUp, game::InputLeftDown, fieldSize);
        bits |= right_.press(*this, s, s.PaddleRightY, game::InputRightUp, game::InputRightDown,
                             fieldSize);
        if (s.AwaitServe == 1 && chance(0.05))
            bits |= game::InputServe;
        if (chance(0.01))
            bits |= uniform(0, 31);
        return bits;
    }

    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(engine_); }
    double uniform(double low, double high)
    {
        return std::uniform_real_distribution(low, high)(engine_);
    }

private:
    struct Player
    {
        int ticksLeft = 0;
        bool following = false;
        std::int32_t held = 0;

        std::int32_t press(AutoPlayers &players, const game::GameState &s, std::int32_t paddleY,
                           std::int32_t up, std::int32_t down, int fieldSize)
        {
            if (ticksLeft-- <= 0) {
                ticksLeft = players.uniform(5, 40);
                following = players.chance(players.skill_);
                const std::int32_t choices[] = {0, up, down, up | down};
                held = choices[players.uniform(0, 3)];
            }
            if (!following)
                return held;
            // Keeps the ball's centre within a few pixels of the paddle's centre.
            const double ball = static_cast<double>(s.BallY) + s.BallHeight / 2.0;
            const double paddle = paddleY + s.PaddleHeight / 2.0;
            if (ball < paddle - 8 && paddleY > 0)
                return up;
            if (ball > paddle + 8 && paddleY < fieldSize - s.PaddleHeight)
                return down;
            return 0;
        }
    };

    std::mt19937_64 engine_;
    double skill_;
    Player left_;
    Player right_;
};

} // namespace testsupport
