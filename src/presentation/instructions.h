// instructions.h: the eleven instruction pages of menu choice 1.
#pragma once

#include "state/game.h"

namespace tarvos {

// Shows the pages one after the other and returns with the screen cleared.
void showInstructions(Game& game);

}  // namespace tarvos
