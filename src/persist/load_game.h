// load_game.h: menu choice 4, continuing a saved game.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// Lets the players choose a saved game and confirm it. Returns true with the game state
// loaded and ready for its next round, which the caller then plays; false with the state
// as it was and the screen cleared.
bool loadSavedGame(Game& game);

// Reads name + ".sps" into the game state. Nothing is changed unless the whole file could
// be read; then the reason is returned, else "".
std::string readSaveFile(Game& game, std::string_view name);

}  // namespace tarvos
