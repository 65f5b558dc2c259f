// load_game.cpp: loading a saved game (still to be built).
#include "persist/load_game.h"

namespace tarvos {

void loadSavedGame(Game& game) { game.text().clear(); }

}  // namespace tarvos
