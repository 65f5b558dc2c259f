// army_values.h: the second editor screen: motivation and number of men of all 52 armies.
#pragma once

#include "state/game.h"

namespace tarvos {

// Gives both sides the troop types of the roster, then asks motivation (1 to 10) and count
// (1 to 100) of red armies 1..26 and blue armies 1..26 until the user confirms them.
void enterArmyValues(Game& game);

}  // namespace tarvos
