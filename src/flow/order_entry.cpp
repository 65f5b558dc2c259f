// order_entry.cpp: the kings type their armies' routes step by step.
#include "flow/order_entry.h"

#include "platform/cp437.h"
#include "screen/army_panel.h"
#include "screen/board.h"

namespace tarvos {
namespace {

bool isOrderKey(const Key& key) {
  return key == "n" || key == "s" || key == "w" || key == "o" || key == "0";
}

}  // namespace

void enterArmyOrders(Game& game, int side, int army) {
  if (!game.state.army(side, army).alive()) return;
  showArmyPanel(game, side, army);
  const int steps = stepsForYear(game.state.yearPhase);
  for (;;) {
    showOrderBoxes(game, steps);
    int step = 1;
    bool again = false;
    while (!again) {
      // Keys typed while the army flashed are taken in the order they were typed.
      const Key key = game.platform.keyboard.waitKey();
      if (isOrderKey(key)) {
        game.state.order(side, army, step) = key[0];
        showOrderLetter(game, side, step, steps, key[0]);
        if (++step > steps) return;
      } else if (key == "1") {
        showTerrainOnly(game);
      } else if (key == "2") {
        gridOn(game);
      } else if (key == "3") {
        gridOff(game);
      } else if (key == "4") {
        again = true;
      }
      // Any other key is ignored.
    }
  }
}

}  // namespace tarvos
