#include "platform/Process.h"

#include <sys/prctl.h>

namespace platform {

void prepareProcess()
{
    // The kernel's default timer slack (50 µs) makes every 1 ms tick land late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

} // namespace platform
