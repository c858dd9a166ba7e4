#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the panel's windows go on the screen, as plain arithmetic on frames: the window
// system tells the frames, these functions only place them.
namespace widgets::placement {

// Between the main window's frame and the board window's.
constexpr int WindowGap = 12;

// Where the frame's top-left goes so that the whole window, frame included, stands in the
// middle of `available`; a window larger than that keeps its title bar on it.
QPoint centredFramePosition(const QSize &client, const QMargins &frame, const QRect &available);

struct SideBySide
{
    QPoint main;
    QPoint board;
};
// Window positions that put the board window beside the main window, not over it: to its
// right where there is room, else to its left; where neither side has room, the two windows
// move together as far as needed.
SideBySide besideMainWindow(const QRect &mainFrame, const QSize &boardFrame,
                            const QRect &available);

} // namespace widgets::placement
