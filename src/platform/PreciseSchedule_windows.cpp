#include "platform/PreciseSchedule.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <mmsystem.h>

namespace platform {

namespace {

// A periodic waitable timer, signalled in absolute time and watched by the event loop.
// Windows wakes waiting threads at its timer resolution, 15.6 ms unless a program asks
// for more, so the system's 1 ms resolution is held while a schedule runs.
class WaitableTimerSchedule final : public PreciseSchedule
{
public:
    WaitableTimerSchedule(HANDLE timer, std::function<void()> tick)
        : timer_(timer), notifier_(timer)
    {
        notifier_.setEnabled(false);
        // A synchronisation timer: the wait that sees it signalled resets it, so ticks
        // that fell due meanwhile are one late tick.
        QObject::connect(&notifier_, &QWinEventNotifier::activated, &notifier_,
                         [tick = std::move(tick)] { tick(); });
    }

    ~WaitableTimerSchedule() override
    {
        stop();
        ::CloseHandle(timer_);
    }

    void start(int intervalMs) override
    {
        if (!fineResolution_)
            fineResolution_ = ::timeBeginPeriod(1) == TIMERR_NOERROR;
        LARGE_INTEGER due;
        due.QuadPart = -10'000LL * intervalMs; // relative, in 100 ns units
        ::SetWaitableTimer(timer_, &due, intervalMs, nullptr, nullptr, FALSE);
        notifier_.setEnabled(true);
    }

    void stop() override
    {
        ::CancelWaitableTimer(timer_);
        notifier_.setEnabled(false);
        // A tick that fell due before the cancel must not arrive after a restart.
        ::WaitForSingleObject(timer_, 0);
        if (fineResolution_) {
            ::timeEndPeriod(1);
            fineResolution_ = false;
        }
    }

private:
    HANDLE timer_;
    QWinEventNotifier notifier_;
    bool fineResolution_ = false;
};

} // namespace

std::unique_ptr<PreciseSchedule> PreciseSchedule::create(std::function<void()> tick)
{
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
    // High resolution where the system has it (Windows 10 1803 and later).
    HANDLE timer = ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                            TIMER_MODIFY_STATE | SYNCHRONIZE);
    if (!timer)
        timer = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_MODIFY_STATE | SYNCHRONIZE);
    if (!timer)
        return nullptr;
    return std::make_unique<WaitableTimerSchedule>(timer, std::move(tick));
}

} // namespace platform
