#pragma once

// What the pixels of a canvas show, read the same way by every test: how many have a colour,
// where something was drawn, whether the game field holds the winner's banner alone, and
// which lamps of the board view are lit on the screen.

#include "draw/Canvas.h"
#include "draw/Colour.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>

namespace testsupport {

// How many pixels have exactly this colour.
int countPixels(const draw::Canvas &canvas, draw::Colour colour);

// The bounding box of the pixels of another colour than `back` (empty when there are none).
QRect inkBox(const draw::Canvas &canvas, draw::Colour back = draw::Black);

// The bounding boxes of the groups of touching pixels (side by side or one above the other)
// that are members, row by row in the order their first pixels come.
QList<QRect> groups(const draw::Canvas &canvas, const std::function<bool(QRgb)> &member);

// No pixel has any red or blue: black and the shades of green that smoothed green text has.
bool onlyShadesOfGreen(const draw::Canvas &canvas);

// The winner's banner alone on the game field: green text on black, no paddle, ball or star.
inline bool onlyTheBanner(const draw::Canvas &field)
{
    return onlyShadesOfGreen(field) && !inkBox(field).isEmpty();
}

// The outputs as a board view's lamps show on the screen (what the view paints now, as
// grab() renders it), output n in bit n-1, read at the centre of each lamp's box; -1 when a
// lamp is missing or shows neither its on nor its off colour. Written for any Lamp with a
// Box, On and Off, so that this library need not link the board view.
template <typename Lamp> int shownLamps(QWidget &view)
{
    const QImage shown = view.grab().toImage();
    int bits = 0;
    for (int n = 1; n <= 8; ++n) {
        const auto *lamp = view.findChild<const Lamp *>(QStringLiteral("lamp%1").arg(n));
        if (!lamp)
            return -1;
        const QPoint centre = lamp->mapTo(&view, Lamp::Box.center()) * shown.devicePixelRatio();
        const draw::Colour colour = draw::fromRgb(shown.pixel(centre));
        if (colour == Lamp::On)
            bits |= 1 << (n - 1);
        else if (colour != Lamp::Off)
            return -1;
    }
    return bits;
}

} // namespace testsupport
