#include "platform/PreciseSchedule.h"

namespace platform {

// No absolute schedule here: never made, so the timer falls back to a precise QTimer.
struct PreciseSchedule::Impl
{
};

PreciseSchedule::PreciseSchedule(std::function<void()>) {}

PreciseSchedule::~PreciseSchedule() = default;

void PreciseSchedule::start(int) {}

void PreciseSchedule::stop() {}

} // namespace platform
