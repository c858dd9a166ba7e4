#include "app/Platform.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace app::platform {

void prepareProcess()
{
#ifdef __linux__
    // The kernel's default timer slack (50 µs) makes every 1 ms tick land late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

} // namespace app::platform
