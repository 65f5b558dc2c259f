// army_panel.h: the panel under the board while a king gives an army its orders.
#pragma once

#include "state/game.h"

namespace tarvos {

// The table of type, motivation and men, the blinking glyph box, the option line, and
// seven flashes of the army on the board.
void showArmyPanel(Game& game, int side, int army);
// The empty order boxes for 5 or 10 steps.
void showOrderBoxes(Game& game, int steps);
// One typed order letter in the box of its step.
void showOrderLetter(Game& game, int side, int step, int steps, char letter);

}  // namespace tarvos
