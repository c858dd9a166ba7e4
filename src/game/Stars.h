#pragma once

#include "common/Random.h"

#include <array>
#include <cstdint>

namespace game {

struct Star
{
    float X = 0;
    float Y = 0;
    // Pixels per game tick; also sets the star's brightness.
    float Speed = 0;

    bool operator==(const Star &) const = default;
};

using Stars = std::array<Star, 200>;

// Places every star at a random spot of the square field with a random speed in
// [0.55, 2.55): three draws per star, in the order X, Y, Speed.
void placeStars(Stars &stars, std::int16_t fieldSize, common::Random &random);

} // namespace game
