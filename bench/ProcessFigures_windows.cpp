/*
 * Gets both figures from Win32 calls on the current process, keeping no state between them.
 */
#include "ProcessFigures.h"

#include <QtGlobal>

#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

namespace bench {

double cpuSeconds()
{
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto seconds = [](const FILETIME &t) {
        // FILETIME counts 100 ns units in two 32-bit halves. The high half is widened before the
        // shift: high 1, low 0 gives 4294967296 units, about 429.5 s.
        return static_cast<double>(quint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

long residentKilobytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize / 1024);
}

} // namespace bench
