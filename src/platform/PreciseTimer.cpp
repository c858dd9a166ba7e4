#include "platform/PreciseTimer.h"

namespace platform {

PreciseTimer::PreciseTimer(int intervalMs, QObject *parent)
    : QObject(parent), intervalMs_(intervalMs),
      // A tick already under way when the timer is switched off is dropped.
      schedule_([this] {
          if (enabled_)
              fire();
      })
{
    if (!schedule_.isAvailable()) {
        fallback_.setTimerType(Qt::PreciseTimer);
        connect(&fallback_, &QTimer::timeout, this, &PreciseTimer::fire);
    }
}

PreciseTimer::~PreciseTimer() = default;

void PreciseTimer::fire()
{
    ++ticks_;
    emit timeout();
}

void PreciseTimer::arm()
{
    if (schedule_.isAvailable()) {
        if (enabled_)
            schedule_.start(intervalMs_);
        else
            schedule_.stop();
    } else if (enabled_) {
        fallback_.start(intervalMs_);
    } else {
        fallback_.stop();
    }
}

void PreciseTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    arm();
}

void PreciseTimer::setInterval(int milliseconds)
{
    // Restating the interval a running timer already has must not shift its schedule.
    if (milliseconds == intervalMs_)
        return;
    intervalMs_ = milliseconds;
    if (enabled_)
        arm();
}

} // namespace platform
