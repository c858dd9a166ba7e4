#include "lights/LightRun.h"

#include "common/Numbers.h"

#include <algorithm>
#include <cmath>

namespace lights {

namespace {

constexpr int TickIntervalMs = 1;
// The lower strip grows by this much per finished sweep; at RunComplete the bar turns green.
constexpr std::int32_t LevelStep = 10;
constexpr std::int32_t RunComplete = 190;

// The bar's rows: the upper strip over 0..15, the lower one over 16..30 (clipped to the area).
constexpr float UpperTop = 0;
constexpr float UpperBottom = 15;
constexpr float LowerTop = 16;
constexpr float BarBottom = 30;

} // namespace

void LightRun::toggle()
{
    if (!timer_.isEnabled()) {
        // The fields and the bar are already zero and blank: a start only lets the ticks come.
        timer_.setEnabled(true);
        return;
    }
    timer_.setEnabled(false);
    board_.ClearAllDigital();
    runLevel_ = 0;
    runPos_ = 0;
    // Out to the outer width, which is never less than the drawing width, so both strips and
    // the green bar go whatever state the run was stopped in.
    bar_.fillBox(0, 0, bar_.outerWidth(), BarBottom, bar_.backColour());
}

void LightRun::tick()
{
    timer_.setInterval(TickIntervalMs);

    if (runLevel_ >= RunComplete) {
        bar_.fillBox(0, 0, bar_.scaleWidth(), BarBottom, draw::Green);
        board_.ClearAllDigital();
        return;
    }

    // 0..8, each equally likely; 0 flips nothing but the pattern is still sent.
    const std::int16_t light =
        common::toInt16(std::floor(static_cast<double>(random_.next()) * 9.0));
    lights_.ToggleLight(light);
    board_.WriteAllDigital(lights_.DigitalOut());

    runPos_ = common::checkedAdd(runPos_, 1);
    const auto pos = static_cast<float>(runPos_);
    bar_.fillBoxFore(0, UpperTop, pos, UpperBottom);
    bar_.fillBox(0, LowerTop, static_cast<float>(runLevel_), BarBottom, draw::Red);

    // Read each tick: the sweep spans the surface's current width, one tick past its edge.
    if (static_cast<double>(runPos_) > static_cast<double>(bar_.scaleWidth())) {
        bar_.fillBox(0, UpperTop, pos, UpperBottom, bar_.backColour());
        runPos_ = 0;
        runLevel_ = common::checkedAdd(runLevel_, LevelStep);
    }
}

double LightRun::progress() const
{
    // A sweep lasts one tick more than the bar is wide: the tick past its edge starts the next.
    const double sweepTicks = static_cast<double>(bar_.scaleWidth()) + 1;
    const double sweeps = static_cast<double>(runLevel_) / LevelStep + runPos_ / sweepTicks;
    return std::min(1.0, sweeps / (RunComplete / LevelStep));
}

} // namespace lights
