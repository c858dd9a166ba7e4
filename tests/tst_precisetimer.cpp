// What the precise timer promises beyond ticking, on whatever schedule the system gives it.
// How many ticks a second it delivers is the benchmarks' business, not this test's: the
// bounds here hold on a slow machine too, where ticks come late and merge.
#include "platform/PreciseTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

using platform::PreciseTimer;

class PreciseTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void keepsItsPromises_data();
    void keepsItsPromises();
};

namespace {

enum class Scenario
{
    // Ticks fall due while the event loop is held up; the timer is switched off before
    // they are delivered.
    SwitchedOffWithATickPending,
    // Every few milliseconds the running timer is told the interval it already has; a
    // timer that restarted its schedule then would never tick.
    IntervalRestatedWhileRunning,
    // Switched on twice: one schedule, not two.
    SwitchedOnTwice,
};

} // namespace

void PreciseTimerTest::keepsItsPromises_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("minTicks");
    QTest::addColumn<int>("maxTicks");

    QTest::newRow("a tick pending when switched off is dropped")
        << Scenario::SwitchedOffWithATickPending << 5 << 0 << 0;
    // 300 ms at 20 ms: 15 ticks on time, fewer when late.
    QTest::newRow("restating the interval keeps the schedule")
        << Scenario::IntervalRestatedWhileRunning << 20 << 1 << 16;
    QTest::newRow("switching on twice does not double the ticks")
        << Scenario::SwitchedOnTwice << 20 << 1 << 16;
}

void PreciseTimerTest::keepsItsPromises()
{
    QFETCH(Scenario, scenario);
    QFETCH(int, interval);
    QFETCH(int, minTicks);
    QFETCH(int, maxTicks);

    PreciseTimer timer(interval);
    QSignalSpy ticks(&timer, &PreciseTimer::timeout);
    timer.setEnabled(true);

    switch (scenario) {
    case Scenario::SwitchedOffWithATickPending:
        // No event loop meanwhile: the ticks that fall due wait to be delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(8 * interval));
        timer.setEnabled(false);
        QTest::qWait(10 * interval);
        break;
    case Scenario::IntervalRestatedWhileRunning: {
        QTimer restate;
        connect(&restate, &QTimer::timeout, &timer, [&] { timer.setInterval(interval); });
        restate.start(2);
        QTest::qWait(15 * interval);
        break;
    }
    case Scenario::SwitchedOnTwice:
        timer.setEnabled(true);
        QTest::qWait(15 * interval);
        break;
    }
    timer.setEnabled(false);

    QVERIFY2(ticks.count() >= minTicks && ticks.count() <= maxTicks,
             qPrintable(QStringLiteral("%1 ticks").arg(ticks.count())));
    QCOMPARE(timer.tickCount(), quint64(ticks.count()));
}

QTEST_GUILESS_MAIN(PreciseTimerTest)
#include "tst_precisetimer.moc"
