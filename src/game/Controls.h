#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace game {

// What a player does in the game with one of the board's inputs.
enum class Control
{
    LeftUp,
    LeftDown,
    Serve, // either player's
    RightUp,
    RightDown
};

// Which control each of the board's five inputs is: input n is InputControls[n - 1], and bit
// n - 1 of the inputs the board reports. The left player's come first, then the serve in the
// middle, then the right player's. Everything else that names an input for a control (the
// board window's keys, buttons and hint) follows from this table.
inline constexpr std::array<Control, 5> InputControls = {
    Control::LeftUp, Control::LeftDown, Control::Serve, Control::RightUp, Control::RightDown};

// The input (1 to 5) that is the control.
constexpr int inputOf(Control control)
{
    const auto at = std::find(InputControls.begin(), InputControls.end(), control);
    return static_cast<int>(at - InputControls.begin()) + 1;
}

// The control's bit among the inputs the board reports.
constexpr std::int32_t inputBit(Control control)
{
    return std::int32_t{1} << (inputOf(control) - 1);
}

inline constexpr std::int32_t InputLeftUp = inputBit(Control::LeftUp);
inline constexpr std::int32_t InputLeftDown = inputBit(Control::LeftDown);
inline constexpr std::int32_t InputServe = inputBit(Control::Serve);
inline constexpr std::int32_t InputRightUp = inputBit(Control::RightUp);
inline constexpr std::int32_t InputRightDown = inputBit(Control::RightDown);

static_assert((InputLeftUp | InputLeftDown | InputServe | InputRightUp | InputRightDown) == 0b11111,
              "every control on an input of its own");

} // namespace game
