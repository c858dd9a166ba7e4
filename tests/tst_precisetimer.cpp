// What the precise timer promises beyond ticking, on whatever schedule the system gives it.
// How many ticks a second it delivers is the benchmarks' business, not this test's: each
// check here rests on an order of events, not on a count in a time, so it holds on a slow or
// busy machine too, where ticks come late and merge.
#include "platform/PreciseTimer.h"
#include "support/Try.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <thread>

using platform::PreciseTimer;

namespace {

// Something done to a running timer that must leave its schedule as it is.
using Restatement = void (*)(PreciseTimer &);

void holdUpTheEventLoop(std::chrono::milliseconds time)
{
    // No event loop meanwhile: the ticks that fall due wait to be delivered.
    std::this_thread::sleep_for(time);
}

} // namespace

Q_DECLARE_METATYPE(Restatement)

class PreciseTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsScheduleWhenRestated_data();
    void keepsItsScheduleWhenRestated();
    void dropsATickPendingWhenSwitchedOff();
};

void PreciseTimerTest::keepsItsScheduleWhenRestated_data()
{
    QTest::addColumn<Restatement>("restate");
    QTest::newRow("its own interval set again")
        << Restatement([](PreciseTimer &timer) { timer.setInterval(timer.interval()); });
    QTest::newRow("switched on again")
        << Restatement([](PreciseTimer &timer) { timer.setEnabled(true); });
}

// A schedule kept in absolute time has its tick due one interval after the start, whatever is
// said to the timer meanwhile; a schedule that restarts from what is said has its first tick
// one whole interval after that, never sooner. So once the tick has fallen due, the timer is
// restated and the tick must still come within that interval: on time it comes at once, and
// only a machine that holds the process up for the whole interval could make it later.
void PreciseTimerTest::keepsItsScheduleWhenRestated()
{
    QFETCH(Restatement, restate);
    constexpr int Interval = 500;

    PreciseTimer timer(Interval);
    QElapsedTimer clock;
    qint64 tickedAt = -1;
    connect(&timer, &PreciseTimer::timeout, this, [&] {
        if (tickedAt < 0)
            tickedAt = clock.elapsed();
    });
    timer.setEnabled(true);
    holdUpTheEventLoop(std::chrono::milliseconds(Interval * 3 / 2));

    clock.start();
    restate(timer);
    TRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, 4 * Interval);
    QVERIFY2(tickedAt < Interval,
             qPrintable(QStringLiteral("the tick that fell due came %1 ms after the restatement, "
                                       "as from a restarted schedule")
                            .arg(tickedAt)));
    timer.setEnabled(false);
}

void PreciseTimerTest::dropsATickPendingWhenSwitchedOff()
{
    constexpr int Interval = 5;
    PreciseTimer timer(Interval);
    QSignalSpy ticks(&timer, &PreciseTimer::timeout);
    timer.setEnabled(true);
    holdUpTheEventLoop(std::chrono::milliseconds(8 * Interval));
    timer.setEnabled(false);
    QTest::qWait(10 * Interval);
    QCOMPARE(ticks.count(), 0);
    QCOMPARE(timer.tickCount(), quint64(0));
}

QTEST_GUILESS_MAIN(PreciseTimerTest)
#include "tst_precisetimer.moc"
