#include "lights/OutputLights.h"

#include "common/Numbers.h"

#include <cmath>

namespace lights {

void OutputLights::ToggleLight(std::int32_t n)
{
    // 2^(n-1) in double precision, then the byte conversion: light 0 gives 0.5, which
    // rounds to 0 and so flips nothing.
    const std::int32_t exponent = common::checkedSub(n, 1);
    const std::uint8_t bit = common::toByte(std::pow(2.0, exponent));
    digitalOut_ ^= bit;
}

void OutputLights::lightClicked(std::int32_t n)
{
    ToggleLight(n);
    board_.WriteAllDigital(digitalOut_);
}

} // namespace lights
