#pragma once

#include "common/Timer.h"
#include "platform/PreciseSchedule.h"

#include <QObject>
#include <QTimer>

namespace platform {

// A periodic timer whose ticks arrive on the GUI thread's event loop.
//
// Where the system keeps an absolute schedule (Linux: a periodic timerfd; Windows: a
// periodic waitable timer, with the system's 1 ms resolution held while it runs), short
// intervals do not drift late the way a re-armed timer does: at 1 ms it delivers close to
// 1000 ticks a second. A tick that is still pending when the next one falls due is merged
// with it, never delivered twice in a row. Elsewhere a precise QTimer serves.
class PreciseTimer : public QObject, public common::Timer
{
    Q_OBJECT

public:
    explicit PreciseTimer(int intervalMs, QObject *parent = nullptr);
    ~PreciseTimer() override;

    bool isEnabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    int interval() const override { return intervalMs_; }
    void setInterval(int milliseconds) override;

    // Ticks delivered so far; for measuring the real rate.
    quint64 tickCount() const { return ticks_; }

signals:
    void timeout();

private:
    void arm();
    void fire();

    int intervalMs_;
    bool enabled_ = false;
    quint64 ticks_ = 0;
    PreciseSchedule schedule_;
    QTimer fallback_;
};

} // namespace platform
