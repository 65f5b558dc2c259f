// auto_player.h: two players at the keyboard of a TestBed, reading the screen at every key
// wait and answering as a player would. The orders of each army come from a plan the test
// gives; every other wait gets a plain key.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "support/test_bed.h"

namespace tarvos::testing {

class AutoPlayer {
 public:
  // The letters for one army's round (5 or 10 of "nswo0"); shorter plans are filled with "0".
  using Plan = std::function<std::string(Game& game, int side, int army, int steps)>;

  AutoPlayer(TestBed& bed, Plan plan) : bed_(bed), plan_(std::move(plan)) {
    bed_.frontend.onBlock([this] { answer(); });
  }

  // Called at every wait with the screen as the player sees it; may type keys first.
  std::function<void()> onWait;
  // The magician's spell: answered "j" and cast with the cursor's first field as long as
  // this allows it ("w" plants a forest there).
  int spellsWanted = 1;
  int spellsCast = 0;
  int ordersGiven = 0;
  // A war that goes on beyond this many rounds is a fault of the test's plan.
  int roundLimit = 150;

  // A line of the text screen (1..25) as UTF-8.
  std::string line(int number) const { return bed_.textAt(number, 1, kScreenColumns); }
  bool lineHas(int number, const std::string& text) const { return line(number).find(text) != std::string::npos; }
  // Whether a line shows a text of the program, in the game's edition.
  bool lineShows(int number, std::string_view german) const {
    std::string shown = toUtf8(bed_.game.tr(german));
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return lineHas(number, shown);
  }

 private:
  void answer() {
    if (bed_.game.state.roundNumber > roundLimit) throw std::runtime_error("the war did not end");
    if (onWait) onWait();
    if (bed_.frontend.keysLeft() > 0) return;  // keys typed ahead are still coming
    if (bed_.screens.mode() == ScreenMode::Graphics) return bed_.type("k");
    if (lineShows(22, " w = Wald  / g = Gebirge / n = normal")) {
      ++spellsCast;
      return bed_.type("w");
    }
    if (lineShows(20, "** MAGIE ** (j/n) ")) return bed_.type(spellsCast < spellsWanted ? "j\r" : "n\r");
    if (lineShows(24, "1=clear-Truppen / 2=Raster ein / 3=Raster aus / 4=nochmal eingeben")) return giveOrders();
    bed_.type("k");
  }

  // The panel shows the army's glyph blinking in its side colour at line 21, column 46.
  void giveOrders() {
    const uint8_t glyph = bed_.screens.text.characterAt(20, 45);
    const int side = (bed_.screens.text.attributeAt(20, 45) & 15) == 12 ? kRed : kBlue;
    int army = 1;
    while (army < kArmiesPerSide && bed_.game.state.army(side, army).glyph != glyph) ++army;
    const int steps = stepsForYear(bed_.game.state.yearPhase);
    std::string letters = plan_(bed_.game, side, army, steps);
    letters.resize(static_cast<size_t>(steps), '0');
    ++ordersGiven;
    bed_.type(letters);
  }

  TestBed& bed_;
  Plan plan_;
};

// The letters that lead from a field towards a target, rows first, then columns.
inline std::string routeTowards(const Army& army, int row, int column, int steps) {
  std::string letters;
  int r = army.row;
  int c = army.column;
  while (static_cast<int>(letters.size()) < steps) {
    if (r < row) letters += 's', ++r;
    else if (r > row) letters += 'n', --r;
    else if (c < column) letters += 'o', ++c;
    else if (c > column) letters += 'w', --c;
    else letters += '0';
  }
  return letters;
}

}  // namespace tarvos::testing
