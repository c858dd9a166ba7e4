#pragma once

#include "common/Timer.h"

#include <QTest>

namespace testsupport {

// Plays a game on to its banner: calls `tick`, which sets one tick's inputs and runs the
// tick, while the game's timer runs, at most `limit` times, and no further once a check in
// `tick` has failed. Gives the number of ticks played; the game ended if its timer is off.
template <typename Tick>
int playToTheBanner(const common::Timer &timer, Tick tick, int limit = 200'000)
{
    int ticks = 0;
    while (timer.isEnabled() && ticks < limit && !QTest::currentTestFailed()) {
        tick();
        ++ticks;
    }
    return ticks;
}

} // namespace testsupport
