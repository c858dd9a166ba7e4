#pragma once

// What the pixels of a canvas show, read the same way by every test: how many have a colour,
// where something was drawn, whether the game field holds the winner's banner alone, and
// which lamps of the board window are lit.

#include "draw/Canvas.h"
#include "draw/Colour.h"

#include <QPoint>
#include <QRect>

namespace testsupport {

// How many pixels have exactly this colour.
int countPixels(const draw::Canvas &canvas, draw::Colour colour);

// The bounding box of the pixels of another colour than `back` (empty when there are none).
QRect inkBox(const draw::Canvas &canvas, draw::Colour back = draw::Black);

// No pixel has any red or blue: black and the shades of green that smoothed green text has.
bool onlyShadesOfGreen(const draw::Canvas &canvas);

// The winner's banner alone on the game field: green text on black, no paddle, ball or star.
inline bool onlyTheBanner(const draw::Canvas &field)
{
    return onlyShadesOfGreen(field) && !inkBox(field).isEmpty();
}

// The outputs as a board window's lamps show them, output n in bit n-1, read at the centre of
// each lamp's box; -1 when a lamp shows neither its on nor its off colour. Written for any
// window with the board window's lamps(), lampBox(), LampOn and LampOff, so that this library
// need not link the board window.
template <typename BoardWindow> int shownLamps(const BoardWindow &boardWindow)
{
    int bits = 0;
    for (int n = 1; n <= 8; ++n) {
        const auto &lamp = boardWindow.lamps().lamp(n);
        const QPoint centre = BoardWindow::lampBox(n).center() - lamp.pos();
        const draw::Colour colour = lamp.canvas().pixel(centre.x(), centre.y());
        if (colour == BoardWindow::LampOn)
            bits |= 1 << (n - 1);
        else if (colour != BoardWindow::LampOff)
            return -1;
    }
    return bits;
}

} // namespace testsupport
