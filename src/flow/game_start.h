// game_start.h: menu choice 3, a new game on a world file.
#pragma once

#include "state/game.h"

namespace tarvos {

// Starts a game; it ends the program when the game is over.
void startGame(Game& game);

}  // namespace tarvos
