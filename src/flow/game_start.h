// game_start.h: menu choice 3, a new game on a world file, and the game screen that a new
// or a loaded game is played on.
#pragma once

#include "state/game.h"

namespace tarvos {

// Lets the players choose a world, the blink delay and their names, shows the story and
// plays the game; it ends the program when the game is over. Comes back to the menu only
// when the world cannot be read (after telling the players why).
void startGame(Game& game);

// Builds the game screen (frame, terrain, key wait, armies) and runs the rounds; never
// returns. Used by a new game after its story and by a loaded game. The screen is cleared
// in the text colours the caller has set.
[[noreturn]] void playOnGameScreen(Game& game);

}  // namespace tarvos
