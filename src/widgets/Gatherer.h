#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace widgets {

// Gathers changes that come faster than they are worth handing on, and hands them on
// together, at most once a pause: the first change after a quiet pause goes at once (at the
// event loop's next turn), later ones when the pause since the last hand-over is over, all of
// them in one hand-over. A 1 kHz light run changes its bar and lamps every millisecond, far
// faster than a screen refreshes or anyone listens.
class Gatherer
{
public:
    // pauseMs: the least time from one hand-over to the next, asked as each wait begins.
    // handOver: brings the changes on as they are then; called from the event loop, never
    // from changed().
    Gatherer(std::function<int()> pauseMs, std::function<void()> handOver);
    Q_DISABLE_COPY_MOVE(Gatherer)

    // Something changed that has not been handed on yet.
    void changed();

private:
    std::function<int()> pauseMs_;
    std::function<void()> handOver_;
    QTimer timer_;
    QElapsedTimer sinceHandedOver_;
};

} // namespace widgets
