#include "platform/PreciseSchedule.h"

namespace platform {

std::unique_ptr<PreciseSchedule> PreciseSchedule::create(std::function<void()>)
{
    return nullptr;
}

} // namespace platform
