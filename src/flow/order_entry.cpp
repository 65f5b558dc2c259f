// order_entry.cpp: the kings type their armies' routes step by step.
#include "flow/order_entry.h"

#include <vector>

#include "battle/orders.h"
#include "platform/cp437.h"
#include "screen/army_panel.h"
#include "screen/board.h"

namespace tarvos {
namespace {

bool isOrderKey(const Key& key) { return key.size() == 1 && isOrderLetter(key[0]); }

}  // namespace

OrderEntryEnd enterArmyOrders(Game& game, int side, int army, bool canGoBack, bool resumeAtLastStep) {
  if (!game.state.army(side, army).alive()) return OrderEntryEnd::Done;
  const HelpTopicWhile orders(game, HelpTopic::Orders);
  showArmyPanel(game, side, army);
  const int steps = stepsForYear(game.state.yearPhase);
  for (;;) {
    showOrderBoxes(game, steps);
    int step = 1;
    if (resumeAtLastStep) {
      // Back from the next army: its letters stand again but the last, which is typed anew.
      for (; step < steps; ++step) showOrderLetter(game, side, step, steps, game.state.order(side, army, step));
      resumeAtLastStep = false;
    }
    bool again = false;
    while (!again) {
      // Keys typed while the army flashed are taken in the order they were typed.
      const Key key = game.platform.keyboard.waitKey();
      if (isOrderKey(key)) {
        game.state.order(side, army, step) = key[0];
        showOrderLetter(game, side, step, steps, key[0]);
        if (++step > steps) return OrderEntryEnd::Done;
      } else if (key == keys::kBackspace) {
        if (step > 1) {
          --step;
          showOrderLetter(game, side, step, steps, ' ');
        } else if (canGoBack) {
          return OrderEntryEnd::BackToPreviousArmy;
        }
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

void enterKingsOrders(Game& game, int side) {
  std::vector<int> living;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    if (game.state.army(side, army).alive()) living.push_back(army);
  }
  // Every army but the first before it, while the king's entry is open.
  bool resume = false;
  for (size_t turn = 0; turn < living.size();) {
    clearMessageArea(game);
    if (enterArmyOrders(game, side, living[turn], turn > 0, resume) == OrderEntryEnd::BackToPreviousArmy) {
      --turn;
      resume = true;
    } else {
      ++turn;
      resume = false;
    }
  }
}

}  // namespace tarvos
