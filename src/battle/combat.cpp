// combat.cpp: battles (still to be built).
#include "battle/combat.h"

namespace tarvos {

void resolveBattle(Game& game) {
  game.move.stepRowDelta = 0;
  game.move.stepColumnDelta = 0;
}

}  // namespace tarvos
