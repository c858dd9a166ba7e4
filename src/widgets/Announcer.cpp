/*
 * Lets the first change start a one-shot timer; changes made while it runs share its single
 * announce_ call.
 */
#include "widgets/Announcer.h"

namespace widgets {

Announcer::Announcer(std::function<void()> announce) : announce_(std::move(announce))
{
    timer_.setSingleShot(true);
    timer_.setInterval(IntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { announce_(); });
}

void Announcer::changed()
{
    if (!timer_.isActive())
        timer_.start();
}

} // namespace widgets
