// army_values.cpp: the table in which every army gets its motivation and its men.
#include "editor/army_values.h"

#include <cmath>
#include <limits>

#include "platform/cp437.h"
#include "platform/number_reading.h"
#include "screen/line_input.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

void showExplanation(Game& game) {
  TextScreen& screen = game.text();
  screen.setColour(kLightGrey, kBlack);
  screen.clear();
  screen.printLine(game.tr("Sie bestimmen nun die Anfangsmotivation und die Anfangsstärke"));
  screen.printLine(game.tr("der Armeen."));
  screen.printLine();
  screen.setColour(kYellow, kBlack);
  screen.printLine();
  screen.printLine();
  screen.printLine(game.tr("Truppeninitialisierung :"));
  screen.setColour(kBrown, kBlack);
  screen.printLine();
  screen.printLine(game.tr("(Motivation :  1 -  10 /    10=Maximum )"));
  screen.printLine(game.tr("(Anzahl     :  1 - 100 /   100=Maximum )"));
  screen.printLine(game.tr("(Kampfstärke: 10 -  35 /zur Information)"));
}

void showTableHead(Game& game) {
  TextScreen& screen = game.text();
  screen.setColour(kBrown, kBlack);
  screen.printLineAt(14, 1, {});
  screen.printLine(game.tr("    Truppe                     │ Motivation │ Anzahl     │ Kampfstärke"));
  screen.printLine("   ────────────────────────────┼────────────┼────────────┼─────────────"_cp);
  // The empty row blanks the entries of the army before.
  screen.printLine("                               │            │            │            "_cp);
}

void enterValuesOf(Game& game, int side, int number) {
  TextScreen& screen = game.text();
  Army& army = game.state.army(side, number);
  showTableHead(game);
  screen.setColour(darkSideColour(side), kBlack);
  screen.printAt(17, 5, game.trStored(army.typeName));
  screen.printAt(17, 61, formatNumber(army.strength));
  // A refused entry is simply asked again at the same place; the range tests are written
  // so that a value that is no number at all is refused too.
  for (;;) {
    screen.locate(17, 34);
    const double motivation = inputNumber(game);
    if (!(std::fabs(motivation) <= std::numeric_limits<float>::max())) continue;  // far out of range
    // The range is tested on the stored 32-bit value, as every later rule sees it.
    army.motivation = static_cast<float>(motivation);
    if (army.motivation >= 1 && army.motivation <= 10) break;
  }
  for (;;) {
    screen.locate(17, 47);
    // Tested before it is stored, so that a huge entry cannot overflow the count.
    const double count = roundHalfEven(inputNumber(game));
    if (count >= 1 && count <= 100) {
      army.count = static_cast<int16_t>(count);
      break;
    }
  }
}

}  // namespace

void enterArmyValues(Game& game) {
  loadArmyRoster(game.state);
  do {
    showExplanation(game);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) enterValuesOf(game, side, number);
    }
  } while (!askYesOrNo(game, 20, 1, game.tr("Sind Ihre Eingaben vollständig korrekt (j/n) ")));
}

}  // namespace tarvos
