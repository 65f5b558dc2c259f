// order_entry.cpp: order entry and the spell (still to be built).
#include "flow/order_entry.h"

namespace tarvos {

void enterArmyOrders(Game&, int, int) {}
void castMagic(Game&, int) {}

}  // namespace tarvos
