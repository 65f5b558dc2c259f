// order_entry.h: the kings' orders, army by army, and the magician's spell.
#pragma once

#include "state/game.h"

namespace tarvos {

// Shows the army's panel and takes its 5 or 10 steps; returns when the last box is filled.
void enterArmyOrders(Game& game, int side, int army);

// Offers the magician's spell to the side; may change one field between open land and
// forest or mountains.
void castMagic(Game& game, int side);

}  // namespace tarvos
