#include "platform/PreciseSchedule.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <mmsystem.h>

namespace platform {

// A periodic waitable timer, signalled in absolute time and watched by the event loop.
// Windows wakes waiting threads at its timer resolution, 15.6 ms unless a program asks
// for more, so the system's 1 ms resolution is held while a schedule runs.
struct PreciseSchedule::Impl
{
    Impl(HANDLE waitableTimer, std::function<void()> tick)
        : timer(waitableTimer), notifier(waitableTimer)
    {
        notifier.setEnabled(false);
        // A synchronisation timer: the wait that sees it signalled resets it, so ticks
        // that fell due meanwhile are one late tick.
        QObject::connect(&notifier, &QWinEventNotifier::activated, &notifier,
                         [tick = std::move(tick)] { tick(); });
    }

    ~Impl()
    {
        stop();
        ::CloseHandle(timer);
    }

    void start(int intervalMs)
    {
        if (!fineResolution)
            fineResolution = ::timeBeginPeriod(1) == TIMERR_NOERROR;
        LARGE_INTEGER due;
        due.QuadPart = -10'000LL * intervalMs; // relative, in 100 ns units
        ::SetWaitableTimer(timer, &due, intervalMs, nullptr, nullptr, FALSE);
        notifier.setEnabled(true);
    }

    void stop()
    {
        ::CancelWaitableTimer(timer);
        notifier.setEnabled(false);
        // A tick that fell due before the cancel must not arrive after a restart.
        ::WaitForSingleObject(timer, 0);
        if (fineResolution) {
            ::timeEndPeriod(1);
            fineResolution = false;
        }
    }

    HANDLE timer;
    QWinEventNotifier notifier;
    bool fineResolution = false;
};

PreciseSchedule::PreciseSchedule(std::function<void()> tick)
{
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
    // High resolution where the system has it (Windows 10 1803 and later).
    HANDLE timer = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                            TIMER_MODIFY_STATE | SYNCHRONIZE);
    if (!timer)
        timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_MODIFY_STATE | SYNCHRONIZE);
    if (timer)
        impl_ = std::make_unique<Impl>(timer, std::move(tick));
}

PreciseSchedule::~PreciseSchedule() = default;

void PreciseSchedule::start(int intervalMs)
{
    if (impl_)
        impl_->start(intervalMs);
}

void PreciseSchedule::stop()
{
    if (impl_)
        impl_->stop();
}

} // namespace platform
