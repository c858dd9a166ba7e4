// Soak run of the whole panel: the real window on the virtual board, with its board window,
// under the offscreen platform, a light run and a game going at once for as long as asked.
// Two seeded players hold the board's inputs; a game that has ended is started again, and
// a light run that has completed is stopped and started again a second later. Every sample interval
// it prints the ticks each timer delivered per second, the CPU time used per second of wall time
// and the resident memory.
//
//   bench_soak [SECONDS] [--sample SECONDS] [--seed N]      (defaults: 600, 30, 1)

#include "ProcessFigures.h"
#include "app/Application.h"
#include "app/ControlPanel.h"
#include "app/PanelWindows.h"
#include "autoplayers/AutoPlayers.h"
#include "board/VirtualBoard.h"
#include "boardwindow/BoardView.h"
#include "common/Random.h"
#include "platform/PreciseTimer.h"
#include "platform/Process.h"
#include "support/Named.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Options
{
    double seconds = 600;
    double sampleSeconds = 30;
    std::uint64_t seed = 1;
};

Options parse(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--sample") == 0 && hasValue)
            options.sampleSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (argv[i][0] != '-')
            options.seconds = std::atof(argv[i]);
        else {
            std::fprintf(stderr, "usage: %s [SECONDS] [--sample SECONDS] [--seed N]\n", argv[0]);
            std::exit(2);
        }
    }
    return options;
}

struct Sample
{
    double wall = 0;
    double cpu = 0;
    quint64 ticks1 = 0;
    quint64 ticks3 = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // As the program itself does: on Linux, without it every 1 ms wake-up comes late.
    platform::prepareProcess();
    const Options options = parse(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app::Application application(argc, argv);

    board::VirtualBoard board;
    common::StdRandom random;
    auto ownPanel = std::make_unique<app::ControlPanel>(board, random, options.seed);
    auto ownBoardView = std::make_unique<boardwindow::BoardView>(board);
    app::ControlPanel &window = *ownPanel;
    // The windows hold the two from here on.
    app::PanelWindows windows(std::move(ownPanel), std::move(ownBoardView));
    windows.show();

    const auto button = [&window](const char *name) {
        return window.findChild<QPushButton *>(QLatin1String(name));
    };
    button("Command1")->click(); // connect
    button("Check1")->click();   // light run
    button("Command6")->click(); // game

    // The players look at the game every 10 ms, as often as the game reads the inputs.
    testsupport::AutoPlayers players(options.seed, 0.8);
    const int fieldSize = window.game().FieldSize();
    int gamesEnded = 0;
    int runsCompleted = 0;
    QElapsedTimer completeFor;
    QTimer script;
    script.setTimerType(Qt::PreciseTimer);
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (testsupport::named<platform::PreciseTimer>(window, "Timer3").isEnabled()) {
            board.setHeldInputs(players.inputs(window.game().state(), fieldSize));
        } else {
            // Started again at once: the game timer misses at most a tick or two per game.
            ++gamesEnded;
            players.setSkill(players.uniform(0.5, 0.95));
            button("Command6")->click();
        }
        if (window.lightRun().RunLevel() < 190) {
            completeFor.invalidate();
        } else if (!completeFor.isValid()) {
            ++runsCompleted;
            completeFor.start();
        } else if (completeFor.elapsed() >= 1000) {
            button("Check1")->click(); // stop
            button("Check1")->click(); // and start again
        }
    });
    script.start(10);

    QElapsedTimer clock;
    clock.start();
    const auto sample = [&] {
        return Sample{static_cast<double>(clock.nsecsElapsed()) / 1e9, bench::cpuSeconds(),
                      testsupport::named<platform::PreciseTimer>(window, "Timer1").tickCount(),
                      testsupport::named<platform::PreciseTimer>(window, "Timer3").tickCount()};
    };
    long rssMax = 0;
    const auto report = [&](const Sample &from, const Sample &to) {
        const double wall = to.wall - from.wall;
        const double rate1 = static_cast<double>(to.ticks1 - from.ticks1) / wall;
        const double rate3 = static_cast<double>(to.ticks3 - from.ticks3) / wall;
        const long rss = bench::residentKilobytes();
        rssMax = std::max(rssMax, rss);
        std::printf("%8.1f %10.1f %10.1f %7.2f %9.3f %10ld %6d %6d\n", to.wall, rate1, rate3,
                    rate3 > 0 ? rate1 / rate3 : 0.0, (to.cpu - from.cpu) / wall, rss, gamesEnded,
                    runsCompleted);
        std::fflush(stdout);
        return rss;
    };

    // The start is taken after a warm-up of two seconds: the first paints, the fonts and the
    // platform's buffers are in place by then, so what follows is the steady state.
    const long rssAtShow = bench::residentKilobytes();
    Sample first;
    Sample previous;
    long rssStart = 0;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const Sample now = sample();
        report(previous, now);
        previous = now;
    });
    QTimer::singleShot(2000, Qt::PreciseTimer, [&] {
        first = previous = sample();
        rssStart = rssMax = bench::residentKilobytes();
        std::printf("soak: %.0f s after a 2 s warm-up, sampled every %.0f s, seed %llu; "
                    "resident memory %ld kB when shown, %ld kB at the start\n",
                    options.seconds, options.sampleSeconds,
                    static_cast<unsigned long long>(options.seed), rssAtShow, rssStart);
        std::printf("%8s %10s %10s %7s %9s %10s %6s %6s\n", "t/s", "timer1/s", "timer3/s", "ratio",
                    "cpu s/s", "VmRSS/kB", "games", "runs");
        std::fflush(stdout);
        sampler.start(static_cast<int>(options.sampleSeconds * 1000));
        QTimer::singleShot(static_cast<int>(options.seconds * 1000), Qt::PreciseTimer, &application,
                           &QApplication::quit);
    });
    application.exec();

    const Sample last = sample();
    std::printf("whole run (from the start):\n");
    const long rssEnd = report(first, last);
    std::printf("resident memory: start %ld kB, end %ld kB, highest sample %ld kB; "
                "%d games ended, %d light runs completed\n",
                rssStart, rssEnd, rssMax, gamesEnded, runsCompleted);
    return 0;
}
