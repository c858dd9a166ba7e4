/*
 * Falls back on standard C, which has no memory figure.
 */
#include "ProcessFigures.h"

#include <ctime>

namespace bench {

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

long residentKilobytes()
{
    return -1;
}

} // namespace bench
