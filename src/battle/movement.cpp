// movement.cpp: the movement phase (still to be built).
#include "battle/movement.h"

namespace tarvos {

void runMovementPhase(Game&) {}
void runArmyTurn(Game&, int, int) {}
void announceDeath(Game&, int, int) {}

}  // namespace tarvos
