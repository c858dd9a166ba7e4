#pragma once

// The light run's bar as the tests expect to see it, pixel by pixel.

#include "draw/Canvas.h"
#include "draw/Colour.h"

#include <QString>
#include <functional>

namespace {

using draw::Colour;

constexpr Colour Back = draw::grey(240);
constexpr Colour Fore = draw::Black;

// Empty when every pixel of the image has the expected colour; else names the first that
// does not.
QString wrongPixel(const draw::Canvas &canvas, const std::function<Colour(int x, int y)> &expected)
{
    for (int y = 0; y < canvas.image().height(); ++y) {
        for (int x = 0; x < canvas.image().width(); ++x) {
            if (canvas.pixel(x, y) != expected(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(canvas.pixel(x, y))
                    .arg(expected(x, y));
        }
    }
    return {};
}

// The two strips: the upper one over rows 0..14, the red one over rows 16 to the bottom.
std::function<Colour(int, int)> strips(int upper, int lower, Colour back = Back, Colour fore = Fore)
{
    return [=](int x, int y) {
        if (y < 15)
            return x < upper ? fore : back;
        if (y == 15)
            return back;
        return x < lower ? draw::Red : back;
    };
}

std::function<Colour(int, int)> allOf(Colour colour)
{
    return [=](int, int) { return colour; };
}

} // namespace
