#pragma once

#include <functional>
#include <memory>

namespace platform {

// A periodic schedule the system keeps in absolute time, so short intervals do not drift
// late the way a re-armed timer does. Its ticks arrive on the GUI thread's event loop; a
// tick still pending when the next one falls due is merged with it, never delivered twice
// in a row. One source file per system implements it (PreciseSchedule_linux.cpp,
// PreciseSchedule_windows.cpp, PreciseSchedule_other.cpp), each with its own Impl; CMake
// picks it.
class PreciseSchedule
{
public:
    explicit PreciseSchedule(std::function<void()> tick);
    ~PreciseSchedule();
    PreciseSchedule(const PreciseSchedule &) = delete;
    PreciseSchedule &operator=(const PreciseSchedule &) = delete;

    // False where the system has no such timer, or would not give one; then start() and
    // stop() do nothing, and a precise QTimer serves instead.
    bool isAvailable() const { return impl_ != nullptr; }

    // Starts (or restarts) ticking every intervalMs milliseconds, the first tick one
    // interval from now.
    void start(int intervalMs);
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
