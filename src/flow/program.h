// program.h: the spine of the program: start-up screens, then the main menu and its choices.
#pragma once

#include "state/game.h"

namespace tarvos {

// Start-up and the main menu; returns only by ProgramEnd (a finished game, a fatal error).
void runProgram(Game& game);

// The main menu: shows it, reads the choice and dispatches until a game takes over.
void runMainMenu(Game& game);

}  // namespace tarvos
