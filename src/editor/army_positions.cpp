// army_positions.cpp: moving the armies onto the landscape.
#include "editor/army_positions.h"

#include <string>

#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"

namespace tarvos {
namespace {

// Draws the board and its key help, then walks the armies to their fields one after another, red
// before blue. Each step changes row and column in the game state directly, so Enter stores
// nothing more and only passes on to the next army. A repeat begins again from the top: the armies
// are parked once more and their positions have to be entered anew.
void showPositioningScreen(Game& game) {
  TextScreen& screen = game.text();
  screen.clear();
  parkAllArmies(game);
  screen.setColour(kYellow, kBlack);
  screen.printLineAt(1, 1, game.tr("Armeen positionieren :"));
  drawBoardFrame(game);
  drawTerrain(game);
  screen.setColour(kWhite, kDarkRed);
  screen.printAt(2, 10, game.tr("Vom Einsetztfeld runtergehen / Überschreiten Sie keine anderen Armeen"));
  screen.setColour(kCyan, kBlack);
  screen.printLineAt(20, 3, game.tr("Mit dem Cursor 8 - 4 - 2 - 6"));
  screen.printLineAt(21, 3, game.tr("Armee positionieren (evtl."));
  screen.printLineAt(22, 3, game.tr("Num Lock umschalten) !"));
  screen.setColour(kLightCyan, kBlack);
  screen.printAt(24, 3, game.tr("Mit Enter speichern & nächste Armee positionieren."));
}

// The army is moved until Enter. Nothing stops it from standing on another army or on any
// kind of field: the line on top of the screen only advises against it.
void placeArmy(Game& game, int side, int number) {
  const HelpTopicWhile places(game, HelpTopic::ArmyPlaces);
  Army& army = game.state.army(side, number);
  drawArmy(game, side, number);
  for (;;) {
    const Key key = withArrowsAsDigits(game.platform.keyboard.waitKey());
    if (key == "8" || key == "2" || key == "4" || key == "6") {
      // Erasing comes before the move because eraseArmy is told only side and number, so the army
      // must still hold its old field.
      eraseArmy(game, side, number);
      if (key == "8" && army.row > kFirstRow) --army.row;
      if (key == "2" && army.row < kLastRow) ++army.row;
      if (key == "4" && army.column > kFirstColumn) --army.column;
      if (key == "6" && army.column < kLastColumn) ++army.column;
      // Also needed when the edge stopped the army: "8" on kFirstRow changes no row, but the army
      // has already been erased.
      drawArmy(game, side, number);
    }
    if (key == keys::kEnter) return;
  }
}

bool placeAgain(Game& game) {
  return askYesOrNo(game, 21, 1, game.tr(" nochmal (j/n) "), [&] { clearMessageArea(game); });
}

}  // namespace

void positionArmies(Game& game) {
  do {
    showPositioningScreen(game);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) placeArmy(game, side, number);
    }
  } while (placeAgain(game));
}

}  // namespace tarvos
