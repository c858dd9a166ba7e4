#pragma once

#include <QTimer>
#include <functional>

namespace widgets {

// Tells assistive technology of changes gathered, at most once an interval: the first change
// starts the interval, and at its end `announce` tells the state as it is then, once. A light
// run changes the bar and the lamps every millisecond, far faster than anyone can listen; each
// event costs a reader a D-Bus signal or a system call.
class Announcer
{
public:
    static constexpr int IntervalMs = 100;

    // announce: tells the current state; called from the event loop, never from changed().
    explicit Announcer(std::function<void()> announce);
    Q_DISABLE_COPY_MOVE(Announcer)

    // Something a reader is told of changed.
    void changed();

private:
    std::function<void()> announce_;
    QTimer timer_;
};

} // namespace widgets
