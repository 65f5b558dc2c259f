// load_game.h: menu choice 4, continuing a saved game.
#pragma once

#include "state/game.h"

namespace tarvos {

// Continues a saved game (never returns then), or comes back with the screen cleared.
void loadSavedGame(Game& game);

}  // namespace tarvos
