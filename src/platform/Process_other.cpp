#include "platform/Process.h"

#include <ctime>

namespace platform {

void prepareProcess() {}

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long residentKilobytes()
{
    return -1;
}

} // namespace platform
