// army_panel.cpp: the army panel (still to be built).
#include "screen/army_panel.h"

namespace tarvos {

void showArmyPanel(Game&, int, int) {}
void showOrderBoxes(Game&, int) {}
void showOrderLetter(Game&, int, int, int, char) {}

}  // namespace tarvos
