#pragma once

#include <functional>
#include <memory>

namespace platform {

// A periodic schedule the system keeps in absolute time, so short intervals do not drift
// late the way a re-armed timer does. Its ticks arrive on the GUI thread's event loop; a
// tick still pending when the next one falls due is merged with it, never delivered twice
// in a row. One source file per system implements it.
class PreciseSchedule
{
public:
    virtual ~PreciseSchedule() = default;

    // Starts (or restarts) ticking every intervalMs milliseconds, the first tick one
    // interval from now.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;

    // Null where the system has no such timer; then a precise QTimer serves.
    static std::unique_ptr<PreciseSchedule> create(std::function<void()> tick);
};

} // namespace platform
