// order_entry.h: the kings' orders, army by army.
#pragma once

#include "state/game.h"

namespace tarvos {

// Shows the army's panel and takes its 5 or 10 steps; returns when the last box is filled.
void enterArmyOrders(Game& game, int side, int army);

}  // namespace tarvos
