// combat.h: a battle between the moving army and the enemy army on its target field.
#pragma once

#include "state/game.h"

namespace tarvos {

// Works on game.move (side, army, step deltas, current step); answers through the deltas:
// unchanged, the attacker moves onto the vacated field; both 0, it stays.
void resolveBattle(Game& game);

}  // namespace tarvos
