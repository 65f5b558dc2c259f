// load_game.h: menu choice 4, continuing a saved game.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// Continues a saved game (never returns then), or comes back with the screen cleared.
void loadSavedGame(Game& game);

// Reads name + ".sps" into the game state. Nothing is changed unless the whole file could
// be read; then the reason is returned, else "".
std::string readSaveFile(Game& game, std::string_view name);

}  // namespace tarvos
