/*
 * Implements the factory without a schedule: the callback is dropped and callers get null.
 */
#include "app/PreciseSchedule.h"

namespace app {

std::unique_ptr<PreciseSchedule> PreciseSchedule::create(std::function<void()>)
{
    return nullptr;
}

} // namespace app
