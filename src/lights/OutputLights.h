#pragma once

#include "board/Board.h"

#include <array>
#include <cstdint>

namespace lights {

// The eight outputs as the program last set them (bit n-1 is light n), and the light
// boxes' click behaviour on top of it.
class OutputLights
{
public:
    explicit OutputLights(board::Board &board) : board_(board) {}

    std::int32_t DigitalOut() const { return digitalOut_; }

    // Flips light n (1..8) in the pattern; 0 flips nothing. Does not touch the board.
    void ToggleLight(std::int32_t n);

    // What a click on light n's box does: flip its bit and send the whole pattern.
    // The box's own state is not consulted.
    void lightClicked(std::int32_t n);

private:
    board::Board &board_;
    std::int32_t digitalOut_ = 0;
};

// The values the four pattern buttons give the eight light boxes, light 1 first.
using BoxPattern = std::array<bool, 8>;
inline constexpr BoxPattern AllOn = {true, true, true, true, true, true, true, true};
inline constexpr BoxPattern AllOff = {};
inline constexpr BoxPattern OddLights = {true, false, true, false, true, false, true, false};
inline constexpr BoxPattern EvenLights = {false, true, false, true, false, true, false, true};

} // namespace lights
