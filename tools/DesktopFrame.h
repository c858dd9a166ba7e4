#pragma once

#include <QColor>

// The frame the picture program draws round each window, as a desktop draws it: a title bar
// with the program's icon, the window's title and its minimise and close buttons, a border
// round the window, and a darker outline round both. The window that has the keyboard shows
// the strong colour, the other the pale one. The picture test finds the windows by it.
namespace desktopframe {

inline constexpr int Border = 4;       // left, right and bottom, outline included
inline constexpr int TitleHeight = 26; // the title bar, from the outline at the top
inline constexpr int IconSize = 16;
inline constexpr double TitlePoints = 9;
// The title's left edge, right of the icon; the buttons take the bar's right end.
inline constexpr int TitleLeft = Border + 4 + IconSize + 6;
inline constexpr int ButtonsWidth = 48;

inline constexpr QRgb ActiveColour = qRgb(0x2f, 0x5f, 0x9e);
inline constexpr QRgb ActiveText = qRgb(0xff, 0xff, 0xff);
inline constexpr QRgb InactiveColour = qRgb(0xc4, 0xcc, 0xd6);
inline constexpr QRgb InactiveText = qRgb(0x3c, 0x44, 0x50);

} // namespace desktopframe
