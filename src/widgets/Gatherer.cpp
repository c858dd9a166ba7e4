/*
 * Arms a one-shot timer on a change; its timeout hands over and restarts the clock that sets the
 * next wait.
 */
#include "widgets/Gatherer.h"

#include <algorithm>

namespace widgets {

Gatherer::Gatherer(std::function<int()> pauseMs, std::function<void()> handOver)
    : pauseMs_(std::move(pauseMs)), handOver_(std::move(handOver))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        // Restarted before the hand-over, so the time that takes counts towards the pause.
        sinceHandedOver_.start();
        handOver_();
    });
}

void Gatherer::changed()
{
    if (timer_.isActive())
        return;
    // With a 16 ms pause, 5 ms elapsed leaves 11 to wait; 20 ms elapsed gives 0, not -4.
    const qint64 wait = sinceHandedOver_.isValid()
                            ? std::max<qint64>(0, pauseMs_() - sinceHandedOver_.elapsed())
                            : 0;
    timer_.start(static_cast<int>(wait));
}

} // namespace widgets
