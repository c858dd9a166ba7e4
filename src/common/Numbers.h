#pragma once

// The number rules the whole panel follows: conversions to integers round to the nearest
// value with ties to the even one, the byte conversion checks its range, and 32-bit integer
// arithmetic is checked for overflow. A value out of range raises NumericFault; the
// application turns that into a clear message and ends.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace common {

class NumericFault : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> -0).
double roundHalfEven(double value);

std::int16_t toInt16(double value);
std::int32_t toInt32(double value);
std::uint8_t toByte(double value);

// Largest integer not above the value, as a 32-bit integer.
std::int32_t floorToInt32(double value);

std::int32_t checkedAdd(std::int32_t a, std::int32_t b);
std::int32_t checkedSub(std::int32_t a, std::int32_t b);
std::int32_t checkedMul(std::int32_t a, std::int32_t b);

// Single-precision fields: the arithmetic is done in double precision by the caller and
// the result is stored through this, which makes the narrowing visible where it happens.
constexpr float toSingle(double value)
{
    return static_cast<float>(value);
}

} // namespace common
