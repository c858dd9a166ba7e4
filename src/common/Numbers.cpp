#include "common/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

namespace {

// The value as a German reader writes it: as few digits as tell it exactly, a decimal comma
// ("40000", "40000,5", "-0,1"). Not for NaN, which is no value to write.
std::string germanNumber(double value)
{
    if (std::isinf(value))
        return value > 0 ? "unendlich" : "minus unendlich";
    // Room for the longest: a denormal written out in full.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, written.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

[[noreturn]] void conversionFault(const char *target, double value)
{
    if (std::isnan(value))
        throw NumericFault(std::string("Umwandlung eines ungültigen Werts (NaN) in ") + target);
    throw NumericFault("Überlauf bei der Umwandlung von " + germanNumber(value) + " in " + target);
}

[[noreturn]] void arithmeticFault(const char *operation, std::int64_t result)
{
    throw NumericFault(std::string("Überlauf bei einer ") + operation + " (Ergebnis " +
                       std::to_string(result) + ")");
}

template <typename Int> Int toRange(double value, const char *target)
{
    const double r = roundHalfEven(value);
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          r <= static_cast<double>(std::numeric_limits<Int>::max())))
        conversionFault(target, value);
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
    return toRange<std::int16_t>(value, "eine 16-Bit-Ganzzahl");
}

std::int32_t toInt32(double value)
{
    return toRange<std::int32_t>(value, "eine 32-Bit-Ganzzahl");
}

std::uint8_t toByte(double value)
{
    return toRange<std::uint8_t>(value, "ein Byte");
}

std::int32_t floorToInt32(double value)
{
    return toInt32(std::floor(value));
}

std::int32_t checkedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        arithmeticFault("Addition", std::int64_t{a} + b);
    return r;
}

std::int32_t checkedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        arithmeticFault("Subtraktion", std::int64_t{a} - b);
    return r;
}

std::int32_t checkedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        arithmeticFault("Multiplikation", std::int64_t{a} * b);
    return r;
}

} // namespace common
