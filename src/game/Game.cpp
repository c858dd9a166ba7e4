#include "game/Game.h"

namespace game {

void Game::start()
{
    // Filled in with the game.
}

void Game::tick() {}

} // namespace game
