// The light run's cost per tick, and the tick rate the real 1 ms timer delivers in the real
// window (offscreen), alone and next to a running game.

#include "app/ControlPanel.h"
#include "common/Random.h"
#include "draw/Canvas.h"
#include "lights/LightRun.h"
#include "lights/OutputLights.h"
#include "platform/PreciseTimer.h"
#include "support/FakeTimer.h"
#include "support/Named.h"
#include "support/PaintCounter.h"
#include "widgets/SurfaceWidget.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

class NullBoard final : public board::Board
{
public:
    std::int32_t OpenDevice(std::int32_t) override { return -1; }
    void CloseDevice() override {}
    void ClearAllDigital() override {}
    void WriteAllDigital(std::int32_t pattern) override { benchmark::DoNotOptimize(pattern); }
    std::int32_t ReadAllDigital() override { return 0; }
};

struct Rig
{
    NullBoard board;
    lights::OutputLights lights{board};
    draw::Canvas bar{181, 29, 2, draw::grey(240), draw::Black};
    testsupport::FakeTimer timer{1};
    common::StdRandom random{1};
    lights::LightRun run{lights, board, bar, timer, random};
};

// The ticks of a running run: one draw, one toggle, one write, two boxes, and a third at the
// end of every sweep. The run is restarted before it completes, so every tick is one of
// these; the restart's one erase is spread over 3458 ticks.
void lightRunTick(benchmark::State &state)
{
    Rig rig;
    rig.run.toggle();
    for (auto _ : state) {
        rig.run.tick();
        if (rig.run.RunLevel() >= 190) {
            rig.run.toggle();
            rig.run.toggle();
        }
    }
    benchmark::DoNotOptimize(rig.bar.image().constBits());
}
BENCHMARK(lightRunTick);

// The dearest of them: the last tick of a sweep, with both strips at their widest and the
// erase of the upper one. Timed by hand around that one tick, so the 181 ticks that lead up
// to it are not counted.
void lightRunSweepEndTick(benchmark::State &state)
{
    Rig rig;
    rig.run.toggle();
    for (auto _ : state) {
        if (rig.run.RunLevel() >= 180) {
            rig.run.toggle();
            rig.run.toggle();
        }
        while (rig.run.RunPos() < 181)
            rig.run.tick();
        const auto start = std::chrono::steady_clock::now();
        rig.run.tick();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(rig.bar.image().constBits());
}
BENCHMARK(lightRunSweepEndTick)->UseManualTime()->Iterations(3000);

// The ticks after the 19th sweep: the whole bar green and the outputs cleared.
void lightRunCompleteTick(benchmark::State &state)
{
    Rig rig;
    rig.run.toggle();
    while (rig.run.RunLevel() < 190)
        rig.run.tick();
    for (auto _ : state)
        rig.run.tick();
    benchmark::DoNotOptimize(rig.bar.image().constBits());
}
BENCHMARK(lightRunCompleteTick);

// How long a change to a surface's image waits before the surface paints: from the tick that
// first changes the image after a paint to the start of the next paint.
class StalenessProbe : public QObject
{
public:
    StalenessProbe(widgets::SurfaceWidget &surface, platform::PreciseTimer &timer)
        : surface_(surface)
    {
        clock_.start();
        surface.installEventFilter(this);
        // Runs after the window's own tick handler, which was connected first.
        connect(&timer, &platform::PreciseTimer::timeout, this, [this] {
            if (changedAt_ < 0 && surface_.canvas().isDirty())
                changedAt_ = clock_.nsecsElapsed();
        });
    }
    double maxMs() const { return static_cast<double>(max_) / 1e6; }
    double meanMs() const { return count_ ? static_cast<double>(sum_) / 1e6 / count_ : 0; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && changedAt_ >= 0) {
            const qint64 waited = clock_.nsecsElapsed() - changedAt_;
            max_ = std::max(max_, waited);
            sum_ += waited;
            ++count_;
            changedAt_ = -1;
        }
        return false;
    }

private:
    widgets::SurfaceWidget &surface_;
    QElapsedTimer clock_;
    qint64 changedAt_ = -1;
    qint64 max_ = 0;
    qint64 sum_ = 0;
    int count_ = 0;
};

// Not a CPU cost but a probe: the real window with a light run started by its toggle button,
// the event loop left to run for a few seconds, and the ticks and repaints counted. With
// argument 1 a game runs at the same time, to show that neither timer starves the other.
void timer1Delivery(benchmark::State &state)
{
    constexpr int Seconds = 4;
    NullBoard board;
    common::StdRandom random;
    app::ControlPanel window(board, random);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();

    auto &picture1 = testsupport::named<widgets::SurfaceWidget>(window, "Picture1");
    auto &timer1 = testsupport::named<platform::PreciseTimer>(window, "Timer1");
    auto &timer3 = testsupport::named<platform::PreciseTimer>(window, "Timer3");
    const testsupport::PaintCounter paintCounter(picture1);
    const bool withGame = state.range(0) != 0;
    for (auto _ : state) {
        StalenessProbe staleness(picture1, timer1);
        const quint64 ticks1 = timer1.tickCount();
        const quint64 ticks3 = timer3.tickCount();
        const quint64 paints = paintCounter.count();
        window.findChild<QPushButton *>(QStringLiteral("Check1"))->click();
        if (withGame)
            window.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(Seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        window.findChild<QPushButton *>(QStringLiteral("Check1"))->click();
        timer3.setEnabled(false);
        state.SetIterationTime(seconds);

        state.counters["timer1_per_s"] = static_cast<double>(timer1.tickCount() - ticks1) / seconds;
        state.counters["picture1_paints_per_s"] =
            static_cast<double>(paintCounter.count() - paints) / seconds;
        state.counters["picture1_stale_max_ms"] = staleness.maxMs();
        state.counters["picture1_stale_mean_ms"] = staleness.meanMs();
        if (withGame)
            state.counters["timer3_per_s"] =
                static_cast<double>(timer3.tickCount() - ticks3) / seconds;
    }
}
BENCHMARK(timer1Delivery)
    ->ArgName("game")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
