/*
 * Turns a screen's refresh rate into a whole-millisecond frame time.
 */
#include "widgets/ScreenRate.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace widgets {

int frameIntervalMs(const QWidget &widget)
{
    const QScreen *screen = widget.screen();
    // The clamp keeps the result within 4 to 33 ms.
    const double rate = screen ? std::clamp(screen->refreshRate(), 30.0, 240.0) : 60.0;
    return static_cast<int>(1000.0 / rate);
}

} // namespace widgets
