// spell.h: the magician's spell, a rule of the movement phase.
#pragma once

#include "state/game.h"

namespace tarvos {

// Offers the magician's spell to the side; may change one field between open land and
// forest or mountains.
void castMagic(Game& game, int side);

}  // namespace tarvos
