/*
 * Scatters the stars, computing in double precision and rounding to single only on storing.
 */
#include "game/Stars.h"

#include "common/Numbers.h"

namespace game {

void placeStars(Stars &stars, std::int16_t fieldSize, common::Random &random)
{
    const double size = static_cast<float>(fieldSize);
    for (Star &star : stars) {
        star.X = common::toSingle(static_cast<double>(random.next()) * size);
        star.Y = common::toSingle(static_cast<double>(random.next()) * size);
        // A draw of 0.5 gives 2 * 0.5 + 0.55 = 1.55.
        star.Speed = common::toSingle(2.0 * static_cast<double>(random.next()) + 0.55);
    }
}

} // namespace game
