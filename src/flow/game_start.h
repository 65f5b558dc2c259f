// game_start.h: menu choice 3, a new game on a world file, and the game screen that a new
// or a loaded game is played on.
#pragma once

#include <optional>
#include <string>

#include "state/game.h"

namespace tarvos {

// Lets the players choose a world, the blink delay and their names, shows the story and
// plays the game; it ends the program when the game is over. Comes back to the menu only
// when the world cannot be read (after telling the players why).
void startGame(Game& game);

// The pieces of a start, for a war that is not begun at the menu (online).
// The world's listing and the question for its name; at most 8 characters.
std::string chooseWorldName(Game& game);
// The question for the blink delay, at most 1.
float askBlinkDelay(Game& game);
// The bytes of the world file of that name, or nothing after telling the players why it
// cannot be used.
std::optional<std::string> readWorldBytes(Game& game, const std::string& worldName);
// With the world read into the state and the names given: the men counted, the story and
// the game screen; never returns.
[[noreturn]] void beginWar(Game& game);

// Builds the game screen (frame, terrain, key wait, armies) and runs the rounds; never
// returns. Used by a new game after its story and by a loaded game. The screen is cleared
// in the text colours the caller has set.
[[noreturn]] void playOnGameScreen(Game& game);

}  // namespace tarvos
