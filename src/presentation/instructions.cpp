// instructions.cpp: the instruction pages (still to be written).
#include "presentation/instructions.h"

namespace tarvos {

void showInstructions(Game& game) { game.text().clear(); }

}  // namespace tarvos
