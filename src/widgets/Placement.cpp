#include "widgets/Placement.h"

#include <algorithm>

namespace widgets::placement {

QPoint centredFramePosition(const QSize &client, const QMargins &frame, const QRect &available)
{
    const QSize whole = client.grownBy(frame);
    return {available.left() + std::max(0, (available.width() - whole.width()) / 2),
            available.top() + std::max(0, (available.height() - whole.height()) / 2)};
}

SideBySide besideMainWindow(const QRect &mainFrame, const QSize &boardFrame, const QRect &available)
{
    const int top =
        std::clamp(mainFrame.top(), available.top(),
                   std::max(available.top(), available.bottom() + 1 - boardFrame.height()));
    if (mainFrame.right() + 1 + WindowGap + boardFrame.width() <= available.right() + 1)
        return {mainFrame.topLeft(), {mainFrame.right() + 1 + WindowGap, top}};
    if (mainFrame.left() - WindowGap - boardFrame.width() >= available.left())
        return {mainFrame.topLeft(), {mainFrame.left() - WindowGap - boardFrame.width(), top}};
    // Both side by side, as far right as the screen allows; on a screen too narrow even for
    // that, the main window keeps the left edge and the board window the rest.
    const int together = mainFrame.width() + WindowGap + boardFrame.width();
    const int left = std::max(available.left(), available.right() + 1 - together);
    return {{left, mainFrame.top()}, {left + mainFrame.width() + WindowGap, top}};
}

} // namespace widgets::placement
