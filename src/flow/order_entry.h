// order_entry.h: the kings' orders, army by army.
#pragma once

#include "state/game.h"

namespace tarvos {

// How one army's entry ended: all its steps typed, or Backspace at its first box, which
// takes back the last letter of the army before it.
enum class OrderEntryEnd { Done, BackToPreviousArmy };

// Shows the army's panel and takes its 5 or 10 steps; returns when the last box is filled.
// Backspace takes back the last letter typed; at the first box, it ends the entry with
// BackToPreviousArmy where canGoBack, else it does nothing. resumeAtLastStep: the army's
// letters stand already; its last one is taken back and typed again.
OrderEntryEnd enterArmyOrders(Game& game, int side, int army, bool canGoBack = false, bool resumeAtLastStep = false);

// Every living army of the side in turn, with the message area cleared before each; a
// Backspace at an army's first box goes back into the boxes of the army before it.
void enterKingsOrders(Game& game, int side);

}  // namespace tarvos
