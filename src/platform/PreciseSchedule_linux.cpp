/*
 * Builds the schedule on a kernel timer descriptor: arm() sets its period, the event loop reports
 * it readable, and the handler reads the expiration count and calls the tick once.
 */
#include "platform/PreciseSchedule.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

// A periodic timerfd, read when the event loop sees it readable.
struct PreciseSchedule::Impl
{
    Impl(int timerFd, std::function<void()> tick)
        : fd(timerFd), notifier(timerFd, QSocketNotifier::Read)
    {
        // A new notifier is already enabled; it stays off until arm() gets a nonzero interval.
        notifier.setEnabled(false);
        QObject::connect(&notifier, &QSocketNotifier::activated, &notifier,
                         [this, tick = std::move(tick)] {
                             // The read also clears the descriptor's readiness; without it the
                             // notifier would keep firing.
                             std::uint64_t expirations = 0;
                             // Several expirations since the last read are one late tick,
                             // not a burst.
                             if (::read(fd, &expirations, sizeof expirations) == sizeof expirations)
                                 tick();
                         });
    }

    ~Impl()
    {
        // Stop watching first: once closed, the descriptor's number may be reused.
        notifier.setEnabled(false);
        ::close(fd);
    }

    void arm(int intervalMs)
    {
        itimerspec schedule{};
        // tv_nsec must stay below one second, so 1500 ms is split into 1 s and 500,000,000 ns.
        const long ns = static_cast<long>(intervalMs) * 1'000'000L;
        schedule.it_interval.tv_sec = ns / 1'000'000'000L;
        schedule.it_interval.tv_nsec = ns % 1'000'000'000L;
        // A zero it_value disarms the timer, which is how stop() works through arm(0).
        schedule.it_value = schedule.it_interval;
        ::timerfd_settime(fd, 0, &schedule, nullptr);
        if (intervalMs == 0) {
            std::uint64_t stale = 0;
            // The descriptor is non-blocking, so this ends when nothing is left to read.
            while (::read(fd, &stale, sizeof stale) > 0) {
            }
        }
        notifier.setEnabled(intervalMs != 0);
    }

    int fd;
    QSocketNotifier notifier;
};

PreciseSchedule::PreciseSchedule(std::function<void()> tick)
{
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd >= 0)
        impl_ = std::make_unique<Impl>(fd, std::move(tick));
}

PreciseSchedule::~PreciseSchedule() = default;

void PreciseSchedule::start(int intervalMs)
{
    if (impl_)
        impl_->arm(intervalMs);
}

void PreciseSchedule::stop()
{
    if (impl_)
        impl_->arm(0);
}

} // namespace platform
