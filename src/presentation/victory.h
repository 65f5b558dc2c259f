// victory.h: the victory screen with the analysis of the war; it ends the program.
#pragma once

#include "state/game.h"

namespace tarvos {

// Names the winner (1 red, 2 blue), shows the figures and the curves, says goodbye and
// ends the program. A game decided in its first round ends at once.
[[noreturn]] void showVictoryAndAnalysis(Game& game, int winner);

}  // namespace tarvos
