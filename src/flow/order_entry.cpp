// order_entry.cpp: the kings type their armies' routes step by step; the magician's spell.
#include "flow/order_entry.h"

#include "flow/round_loop.h"
#include "platform/cp437.h"
#include "screen/army_panel.h"
#include "screen/board.h"
#include "screen/line_input.h"

namespace tarvos {
namespace {

bool isOrderKey(const Key& key) {
  return key == "n" || key == "s" || key == "w" || key == "o" || key == "0";
}

// The spell's colours: the dark shade of the side colour (red 4, blue 1).
int spellColour(int side) { return cityCode(side); }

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

void castMagic(Game& game, int side) {
  TextScreen& screen = game.text();
  screen.setColour(0, spellColour(side));
  screen.printAt(20, 2, "** MAGIE ** (j/n) ");
  if (inputText(game) != "j") return;

  screen.setColour(spellColour(side), 0);
  screen.printAt(22, 2, " w = Wald  / g = Gebirge / n = normal");
  screen.printAt(23, 2, " (Mit 8 - 4 - 2 - 6 wird der Cursor gesteuert / evtl. Num Lock umschalten)");

  int row = kFirstRow;
  int column = kFirstColumn;
  uint8_t character = characterAt(game, row, column);
  uint8_t attribute = attributeAt(game, row, column);
  auto moveTo = [&](int newRow, int newColumn) {
    setField(game, row, column, character, attribute);
    row = newRow;
    column = newColumn;
    character = characterAt(game, row, column);
    attribute = attributeAt(game, row, column);
  };
  auto change = [&](uint8_t newCharacter, uint8_t newAttribute) {
    setField(game, row, column, newCharacter, newAttribute);
    clearMessageArea(game);
  };

  // Once accepted, the spell ends only by changing one field.
  for (;;) {
    setField(game, row, column, glyph::kMagicCursor, 13);
    const Key key = game.platform.keyboard.waitKey();
    if (key == "8" && row > kFirstRow) {
      moveTo(row - 1, column);
    } else if (key == "2" && row < kLastRow) {
      moveTo(row + 1, column);
    } else if (key == "4" && column > kFirstColumn) {
      moveTo(row, column - 1);
    } else if (key == "6" && column < kLastColumn) {
      moveTo(row, column + 1);
    } else if (key == "w" && character == glyph::kBlank) {
      change(glyph::kBlock, static_cast<uint8_t>(terrain::kForest));
      return;
    } else if (key == "g" && character == glyph::kBlank) {
      change(glyph::kBlock, static_cast<uint8_t>(terrain::kMountain));
      return;
    } else if (key == "n" && (attribute == terrain::kForest || attribute == terrain::kMountain)) {
      change(glyph::kBlank, static_cast<uint8_t>(terrain::kOpenLand));
      return;
    }
  }
}

}  // namespace tarvos
