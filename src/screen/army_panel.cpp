// army_panel.cpp: the table, glyph box, option line and order boxes under the board.
#include "screen/army_panel.h"

#include <string>

#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// The first column of the table is 29 characters wide; a longer troop name from a
// hand-made world would run over the bars, so only what fits is shown.
constexpr size_t kTypeNameWidth = 29;

constexpr int kFlashes = 7;
constexpr double kFlashSeconds = 0.1;

int firstBoxColumn(int steps) { return steps == 10 ? 58 : 60; }

}  // namespace

void showArmyPanel(Game& game, int side, int number) {
  TextScreen& screen = game.text();
  const Army& army = game.state.army(side, number);

  screen.setColour(kBrown, kBlack);
  screen.printAt(20, 2, game.tr("│Truppe                       │Mot. │Anz.│"));
  screen.printAt(21, 2, "├─────────────────────────────┼─────┼────┤"_cp);
  screen.printAt(22, 2, "│                             │     │    │"_cp);

  screen.setColour(kWhite, kBlack);
  screen.printAt(22, 3, game.trStored(army.typeName).substr(0, kTypeNameWidth));
  screen.printAt(22, 33, formatMotivation(army.motivation));
  screen.printAt(22, 39, formatNumber(army.count));

  screen.setColour(kDarkGrey, kBlack);
  screen.printAt(20, 45, "┌─┐"_cp);
  screen.printAt(21, 45, "│ │"_cp);
  screen.printAt(22, 45, "└─┘"_cp);

  // The glyph in the box blinks in the side colour; the one on the board does not.
  screen.setColour(blinking(sideColour(side)), kBlack);
  screen.locate(21, 46);
  screen.putCharacter(static_cast<uint8_t>(army.glyph));

  screen.setColour(kDarkGrey, kBlack);
  screen.printAt(24, 1, game.tr("1=clear-Truppen / 2=Raster ein / 3=Raster aus / 4=nochmal eingeben"));

  for (int flash = 0; flash < kFlashes; ++flash) {
    eraseArmy(game, side, number);
    game.pause(kFlashSeconds);
    drawArmy(game, side, number);
    game.pause(kFlashSeconds);
  }
}

void showOrderBoxes(Game& game, int steps) {
  TextScreen& screen = game.text();
  const int column = firstBoxColumn(steps);
  screen.setColour(kBrown, kBlack);
  screen.printAt(20, column, steps == 10 ? "│1│2│3│4│5│6│7│8│9│0│"_cp : "│1│2│3│4│5│"_cp);
  screen.printAt(21, column, steps == 10 ? "│ │ │ │ │ │ │ │ │ │ │"_cp : "│ │ │ │ │ │"_cp);
  screen.printAt(22, column, "(N-S-W-O-0)");
}

void showOrderLetter(Game& game, int side, int step, int steps, char letter) {
  TextScreen& screen = game.text();
  screen.setColour(sideColour(side), kBlack);
  screen.locate(21, firstBoxColumn(steps) + 2 * step - 1);
  screen.putCharacter(static_cast<uint8_t>(letter));
}

}  // namespace tarvos
