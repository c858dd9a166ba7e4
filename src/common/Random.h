#pragma once

#include <cstdint>
#include <random>

namespace common {

// The program's one stream of random numbers. The lights and the game take it by
// reference, so a test can seed it or stand in a scripted one.
class Random
{
public:
    virtual ~Random() = default;
    virtual void seed(std::uint64_t seed) = 0;
    // A uniform single-precision value in [0, 1).
    virtual float next() = 0;
};

class StdRandom final : public Random
{
public:
    explicit StdRandom(std::uint64_t seed = 0) : engine_(seed) {}
    void seed(std::uint64_t seed) override { engine_.seed(seed); }
    float next() override;

    // A seed taken from the clock, for the start of the program.
    static std::uint64_t clockSeed();

private:
    std::mt19937_64 engine_;
};

} // namespace common
