#pragma once

#include "common/Timer.h"

namespace testsupport {

// A timer that only remembers its settings; the test calls the tick handler itself.
class FakeTimer : public common::Timer
{
public:
    explicit FakeTimer(int intervalMs = 1) : interval_(intervalMs) {}
    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    int interval() const override { return interval_; }
    void setInterval(int milliseconds) override { interval_ = milliseconds; }

private:
    bool enabled_ = false;
    int interval_;
};

} // namespace testsupport
