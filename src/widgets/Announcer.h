#pragma once

#include "widgets/Gatherer.h"

namespace widgets {

// Tells assistive technology of changes gathered, at most once an interval: a Gatherer whose
// pause is IntervalMs. Each event costs a reader a D-Bus signal or a system call, and nobody
// listens to ten a second.
class Announcer : public Gatherer
{
public:
    static constexpr int IntervalMs = 100;

    // announce: tells the current state.
    explicit Announcer(std::function<void()> announce)
        : Gatherer([] { return IntervalMs; }, std::move(announce))
    {}
};

} // namespace widgets
