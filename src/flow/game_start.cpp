// game_start.cpp: starting a game (still to be built).
#include "flow/game_start.h"

namespace tarvos {

void startGame(Game& game) { game.text().clear(); }

}  // namespace tarvos
