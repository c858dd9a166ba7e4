#pragma once

#include "common/Random.h"

#include <deque>

namespace testsupport {

// A generator that hands out scripted values first, then those of a seeded generator, and
// counts every draw.
class ScriptedRandom : public common::Random
{
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : real_(seed) {}
    void seed(std::uint64_t seed) override
    {
        ++seeds;
        real_.seed(seed);
    }
    float next() override
    {
        ++draws;
        if (!script.empty()) {
            const float value = script.front();
            script.pop_front();
            return value;
        }
        return real_.next();
    }

    std::deque<float> script;
    int draws = 0;
    int seeds = 0;

private:
    common::StdRandom real_;
};

} // namespace testsupport
