// One game tick with its full redraw of the 471 × 471 field, next to the floor for the same
// picture: clearing the image's bytes with memset.

#include "common/Random.h"
#include "draw/Canvas.h"
#include "game/Game.h"
#include "support/FakeTimer.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int FieldSize = 471;

// Both paddles always moving, the serve held: the busiest tick there is.
class BusyBoard final : public board::Board
{
public:
    std::int32_t OpenDevice(std::int32_t) override { return 0; }
    void CloseDevice() override {}
    void ClearAllDigital() override {}
    void WriteAllDigital(std::int32_t) override {}
    std::int32_t ReadAllDigital() override
    {
        flip_ = !flip_;
        return game::InputServe | (flip_ ? game::InputLeftUp | game::InputRightDown
                                         : game::InputLeftDown | game::InputRightUp);
    }

private:
    bool flip_ = false;
};

void memsetFloor(benchmark::State &state)
{
    QImage image(FieldSize, FieldSize, QImage::Format_RGB32);
    for (auto _ : state) {
        std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memsetFloor);

void gameTick(benchmark::State &state)
{
    BusyBoard board;
    draw::Canvas field(FieldSize, FieldSize, 2, draw::Black, draw::Black);
    testsupport::FakeTimer timer{10};
    common::StdRandom random(1);
    game::Game game(board, field, timer, random, [](game::Side, const QString &) {});
    game.setFieldSize(FieldSize);
    game::placeStars(game.stars(), FieldSize, random);
    game.start();

    // A rally in the middle of the field, restored before every tick so that each one does
    // the same work: paddles moving, ball moving and tested, 200 stars, three boxes.
    game::GameState rally = game.state();
    rally.AwaitServe = 0;
    rally.BallSpeed = 2.15f;
    rally.BallX = 200;
    rally.BallY = 200;
    rally.BallDX = 1;
    rally.BallDY = 1;
    rally.PaddleLeftY = 180;
    rally.PaddleRightY = 180;
    rally.ScoreLeft = 3;
    rally.ScoreRight = 5;

    for (auto _ : state) {
        game.setState(rally);
        game.tick();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(field.image().constBits());
}
BENCHMARK(gameTick);

} // namespace
