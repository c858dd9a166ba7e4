#pragma once

#include <cstdint>

namespace board {

// The card addresses a board's jumpers can select, and the one the panel opens unless told
// otherwise.
inline constexpr std::int32_t FirstCardAddress = 0;
inline constexpr std::int32_t LastCardAddress = 3;
inline constexpr std::int32_t DefaultCardAddress = FirstCardAddress;

// The five calls the panel makes to a K8055 board. The driver library and the virtual
// board are peers behind this; the panel never knows which one it talks to.
//
// Every call returns normally in any state: a board that is not open, or a driver that
// cannot be reached, answers as if no board were there.
class Board
{
public:
    virtual ~Board() = default;

    // The card address (FirstCardAddress to LastCardAddress) when the board answered there;
    // -1 when no board answered.
    virtual std::int32_t OpenDevice(std::int32_t cardAddress) = 0;
    virtual void CloseDevice() = 0;
    virtual void ClearAllDigital() = 0;
    // Output n is on exactly when bit n-1 is set (bits 0 to 7).
    virtual void WriteAllDigital(std::int32_t pattern) = 0;
    // Inputs 1 to 5 in bits 0 to 4; callers ignore the other bits.
    virtual std::int32_t ReadAllDigital() = 0;
};

} // namespace board
