#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace draw {

// A colour as the panel's logic holds it: red in the low byte, then green, then blue.
using Colour = std::uint32_t;

inline constexpr Colour Black = 0;
inline constexpr Colour Red = 255;
inline constexpr Colour Green = 65280;
inline constexpr Colour Yellow = 65535;

constexpr Colour grey(std::uint8_t level)
{
    return level + 256u * level + 65536u * level;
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
