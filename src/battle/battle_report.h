// battle_report.h: the battle as both players watch it under the board: the two armies with
// their advantages, the result box, and the men each side lost.
#pragma once

#include "battle/battle_rules.h"
#include "state/game.h"

namespace tarvos {

// Lets the attacker and then the defender blink, and shows the attacker's panel at column 2
// and the defender's at column 50.
void showCombatants(Game& game, const Battle& battle);
// The result box in the middle: "REMIS" with the marker of the stronger party, or the winner.
void showOutcome(Game& game, const Battle& battle);
// Both losses in the box, then the picture stays for 6 seconds.
void showLosses(Game& game, const Battle& battle);

}  // namespace tarvos
