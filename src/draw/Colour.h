#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace draw {

// A colour as the panel's logic holds it: red in the low byte, then green, then blue, so that
// red is 255 and green 65280 (a QRgb has blue in its low byte). Written with rgb(), a colour
// reads as what it is whichever order a reader is used to.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red + 256u * green + 65536u * blue;
}

inline constexpr Colour Black = rgb(0, 0, 0);
inline constexpr Colour Red = rgb(255, 0, 0);
inline constexpr Colour Green = rgb(0, 255, 0);
inline constexpr Colour Yellow = rgb(255, 255, 0);

constexpr Colour grey(std::uint8_t level)
{
    return rgb(level, level, level);
}

constexpr QRgb toRgb(Colour c)
{
    return qRgb(static_cast<int>(c & 0xffu), static_cast<int>((c >> 8) & 0xffu),
                static_cast<int>((c >> 16) & 0xffu));
}

constexpr Colour fromRgb(QRgb rgb)
{
    return static_cast<Colour>(qRed(rgb)) | static_cast<Colour>(qGreen(rgb)) << 8 |
           static_cast<Colour>(qBlue(rgb)) << 16;
}

inline Colour fromQColor(const QColor &c)
{
    return fromRgb(c.rgb());
}

} // namespace draw
