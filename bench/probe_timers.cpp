// The tick rates the panel's timers really deliver on this system: the real window
// (offscreen unless QT_QPA_PLATFORM says otherwise) with a light run started by its toggle
// button, alone and then next to a game, for a few seconds each. A plain program, so it runs
// wherever the panel runs, Windows included.
//
//   probe_timers [SECONDS]      (default 4)

#include "app/ControlPanel.h"
#include "board/VirtualBoard.h"
#include "common/Random.h"
#include "platform/PreciseTimer.h"
#include "platform/Process.h"
#include "support/Named.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    platform::prepareProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: probe_timers [SECONDS]\n");
        return 2;
    }

    // Never opened, it takes no writes and reads no inputs: only the timers are at work.
    board::VirtualBoard board;
    common::StdRandom random;
    app::ControlPanel window(board, random);
    window.show();
    wait(200);
    auto *lightRun = window.findChild<QPushButton *>(QStringLiteral("Check1"));
    auto *game = window.findChild<QPushButton *>(QStringLiteral("Command6"));

    for (const bool withGame : {false, true}) {
        const quint64 ticks1 =
            testsupport::named<platform::PreciseTimer>(window, "Timer1").tickCount();
        const quint64 ticks3 =
            testsupport::named<platform::PreciseTimer>(window, "Timer3").tickCount();
        lightRun->click();
        if (withGame)
            game->click();
        QElapsedTimer clock;
        clock.start();
        wait(static_cast<int>(seconds * 1000));
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        lightRun->click();
        testsupport::named<platform::PreciseTimer>(window, "Timer3").setEnabled(false);
        std::printf(
            "%-14s Timer1 %7.1f ticks/s", withGame ? "with a game" : "light run alone",
            static_cast<double>(
                testsupport::named<platform::PreciseTimer>(window, "Timer1").tickCount() - ticks1) /
                elapsed);
        if (withGame)
            std::printf(
                "   Timer3 %6.1f ticks/s",
                static_cast<double>(
                    testsupport::named<platform::PreciseTimer>(window, "Timer3").tickCount() -
                    ticks3) /
                    elapsed);
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
