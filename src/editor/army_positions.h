// army_positions.h: the third editor screen: every army is moved from the top-left field
// to its starting field.
#pragma once

#include "state/game.h"

namespace tarvos {

// Places red armies 1..26 and then blue armies 1..26 with the keys 8, 4, 2, 6 and Enter,
// until the user is content with the positions.
void positionArmies(Game& game);

}  // namespace tarvos
