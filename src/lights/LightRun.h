#pragma once

#include "board/Board.h"
#include "common/Random.h"
#include "common/Timer.h"
#include "draw/Canvas.h"
#include "lights/OutputLights.h"

#include <cstdint>

namespace lights {

// The random light run: while its timer runs, every tick flips one random light, sends the
// pattern and advances a two-strip progress bar; after 19 sweeps the bar turns green and
// the outputs are held off until the run is stopped.
class LightRun
{
public:
    LightRun(OutputLights &lights, board::Board &board, draw::Canvas &bar, common::Timer &timer,
             common::Random &random)
        : lights_(lights), board_(board), bar_(bar), timer_(timer), random_(random)
    {}

    // The toggle button's click: starts the run when it is off, stops it when it is on.
    void toggle();
    // One tick of the run's timer.
    void tick();

    bool isRunning() const { return timer_.isEnabled(); }
    std::int32_t RunPos() const { return runPos_; }
    std::int32_t RunLevel() const { return runLevel_; }
    // How far the run has come, from 0 to 1: its finished sweeps and the current one's
    // position; 1 once the bar is green.
    double progress() const;

private:
    OutputLights &lights_;
    board::Board &board_;
    draw::Canvas &bar_;
    common::Timer &timer_;
    common::Random &random_;
    std::int32_t runPos_ = 0;
    std::int32_t runLevel_ = 0;
};

} // namespace lights
