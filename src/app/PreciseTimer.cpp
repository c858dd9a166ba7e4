/*
 * Emits timeout() at a set interval, from a kernel timer descriptor watched by a socket notifier
 * on Linux, or from a QTimer elsewhere and when no descriptor can be had. setEnabled() and
 * setInterval() record the new state and leave it to arm() to bring the source in line; both
 * sources end in fire(), which counts the tick before it emits.
 */
#include "app/PreciseTimer.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace app {

PreciseTimer::PreciseTimer(int intervalMs, QObject *parent)
    : QObject(parent), intervalMs_(intervalMs)
{
#ifdef Q_OS_LINUX
    fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        notifier_->setEnabled(false);
        connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
            std::uint64_t expirations = 0;
            // Several expirations since the last read are one late tick, not a burst.
            if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations && enabled_)
                fire();
        });
        return;
    }
#endif
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &PreciseTimer::fire);
}

PreciseTimer::~PreciseTimer()
{
#ifdef Q_OS_LINUX
    // The notifier must go before the descriptor it watches is closed.
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
#endif
}

void PreciseTimer::fire()
{
    ++ticks_;
    emit timeout();
}

void PreciseTimer::arm()
{
#ifdef Q_OS_LINUX
    if (fd_ >= 0) {
        // Left all zero, as when disabled, the schedule disarms the timer.
        itimerspec schedule{};
        if (enabled_) {
            const long ns = static_cast<long>(intervalMs_) * 1'000'000L;
            // Split because tv_nsec must stay below one second: 1500 ms gives 1 s and 500,000,000
            // ns.
            schedule.it_interval.tv_sec = ns / 1'000'000'000L;
            schedule.it_interval.tv_nsec = ns % 1'000'000'000L;
            schedule.it_value = schedule.it_interval;
        }
        ::timerfd_settime(fd_, 0, &schedule, nullptr);
        if (!enabled_) {
            std::uint64_t stale = 0;
            // The descriptor is non-blocking, so the loop ends once nothing is left to read
            // instead of waiting.
            while (::read(fd_, &stale, sizeof stale) > 0) {
            }
        }
        notifier_->setEnabled(enabled_);
        return;
    }
#endif
    if (enabled_)
        fallback_.start(intervalMs_);
    else
        fallback_.stop();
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

} // namespace app
