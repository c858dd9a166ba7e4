#include "widgets/FramePacer.h"

#include "widgets/ScreenRate.h"

#include <algorithm>

namespace widgets {

FramePacer::FramePacer(QWidget &widget, std::function<void()> show)
    : widget_(widget), show_(std::move(show))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        sinceHandedOver_.start();
        show_();
    });
}

void FramePacer::changed()
{
    if (timer_.isActive())
        return;
    const qint64 wait =
        sinceHandedOver_.isValid()
            ? std::max<qint64>(0, frameIntervalMs(widget_) - sinceHandedOver_.elapsed())
            : 0;
    timer_.start(static_cast<int>(wait));
}

} // namespace widgets
