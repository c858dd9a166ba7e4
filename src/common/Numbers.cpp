#include "common/Numbers.h"

#include <cmath>
#include <limits>

namespace common {

namespace {

[[noreturn]] void fault(const char *what, double value)
{
    throw NumericFault(std::string("Überlauf bei ") + what + " (Wert " + std::to_string(value) +
                       ")");
}

template <typename Int> Int toRange(double value, const char *what)
{
    const double r = roundHalfEven(value);
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        fault(what, value);
    return static_cast<Int>(r);
}

} // namespace

double roundHalfEven(double value)
{
    // Independent of the floating-point rounding mode: round half away from zero, and
    // for an exact tie take the even neighbour instead.
    const double away = std::round(value);
    if (std::fabs(away - value) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return away;
}

std::int16_t toInt16(double value)
{
    return toRange<std::int16_t>(value, "16-Bit-Ganzzahl");
}

std::int32_t toInt32(double value)
{
    return toRange<std::int32_t>(value, "32-Bit-Ganzzahl");
}

std::uint8_t toByte(double value)
{
    return toRange<std::uint8_t>(value, "Byte");
}

std::int32_t floorToInt32(double value)
{
    return toInt32(std::floor(value));
}

std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        fault("Addition", static_cast<double>(a) + b);
    return r;
}

std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        fault("Subtraktion", static_cast<double>(a) - b);
    return r;
}

std::int32_t checkedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        fault("Multiplikation", static_cast<double>(a) * b);
    return r;
}

} // namespace common
