// round_loop.h: the rounds of a game: year, orders, movement, again and again.
#pragma once

#include "state/game.h"

namespace tarvos {

// One round: year header, orders reset, round counted, statistics, save prompt, the red
// and then the blue king's orders, the movement phase.
void runRound(Game& game);

// Runs rounds until the game ends (which ends the program).
[[noreturn]] void runRounds(Game& game);

// 10 in a sun year (phase 4), else 5.
inline int stepsForYear(int yearPhase) { return yearPhase == 4 ? 10 : 5; }

}  // namespace tarvos
