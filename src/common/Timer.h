#pragma once

namespace common {

// What the light run and the game need of their periodic timer. The window's real timers
// implement it; tests use a plain flag and call the tick handler themselves.
class Timer
{
public:
    virtual ~Timer() = default;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual int interval() const = 0;
    virtual void setInterval(int milliseconds) = 0;
};

} // namespace common
