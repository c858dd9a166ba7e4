#include "common/Random.h"

#include <chrono>

namespace common {

float StdRandom::next()
{
    // 24 random bits fill a float's mantissa exactly, so every value is < 1.
    return static_cast<float>(engine_() >> 40) * 0x1.0p-24f;
}

std::uint64_t StdRandom::clockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace common
