#include "platform/PreciseSchedule.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {

// A periodic timerfd, read when the event loop sees it readable.
class TimerFdSchedule final : public PreciseSchedule
{
public:
    TimerFdSchedule(int fd, std::function<void()> tick)
        : fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        notifier_.setEnabled(false);
        QObject::connect(
            &notifier_, &QSocketNotifier::activated, &notifier_, [this, tick = std::move(tick)] {
                std::uint64_t expirations = 0;
                // Several expirations since the last read are one late tick,
                // not a burst.
                if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations)
                    tick();
            });
    }

    ~TimerFdSchedule() override
    {
        notifier_.setEnabled(false);
        ::close(fd_);
    }

    void start(int intervalMs) override { arm(intervalMs); }
    void stop() override { arm(0); }

private:
    void arm(int intervalMs)
    {
        itimerspec schedule{};
        const long ns = static_cast<long>(intervalMs) * 1'000'000L;
        schedule.it_interval.tv_sec = ns / 1'000'000'000L;
        schedule.it_interval.tv_nsec = ns % 1'000'000'000L;
        schedule.it_value = schedule.it_interval;
        ::timerfd_settime(fd_, 0, &schedule, nullptr);
        if (intervalMs == 0) {
            std::uint64_t stale = 0;
            while (::read(fd_, &stale, sizeof stale) > 0) {
            }
        }
        notifier_.setEnabled(intervalMs != 0);
    }

    int fd_;
    QSocketNotifier notifier_;
};

} // namespace

std::unique_ptr<PreciseSchedule> PreciseSchedule::create(std::function<void()> tick)
{
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::make_unique<TimerFdSchedule>(fd, std::move(tick));
}

} // namespace platform
