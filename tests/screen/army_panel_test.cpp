// The army panel under the board: its table, the blinking glyph, the option line, the
// flashing army and the order boxes with their letters.
#include "screen/army_panel.h"

#include <gtest/gtest.h>

#include "screen/board.h"
#include "support/armies.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// A board with one army of each side on open land, as order entry finds it.
struct PanelBed : TestBed {
  // The frame comes before the armies because drawing it turns every field into open land; armies
  // drawn earlier would be wiped off. Drawn in this order, each army finds open land beneath it.
  PanelBed() {
    loadArmyRoster(game.state);
    place(kRed, 4, 10, 20, 50, 7.26f);
    place(kBlue, 1, 12, 60, 25, 9.0f);
    drawBoardFrame(game);
    drawAllArmies(game);
  }
  // Changes only the army's record in the state. A call made after the constructor leaves the
  // glyph already on the board as it is until something draws the army again.
  void place(int side, int number, int row, int column, int count, float motivation) {
    placeArmy(game.state, side, number, row, column, count, motivation);
  }
};

// The table is 42 columns wide from column 2: a bar, 29 columns for the type, a bar, 5 for the
// motivation, a bar, 4 for the men, a bar. That puts the bars at 2, 32, 38 and 43, and the glyph
// box follows at 45 after one free column.
TEST(ArmyPanel, TableGlyphBoxAndOptionLine) {
  PanelBed bed;
  showArmyPanel(bed.game, kRed, 4);
  EXPECT_EQ(bed.textAt(20, 2, 42), "│Truppe                       │Mot. │Anz.│");
  EXPECT_EQ(bed.textAt(21, 2, 42), "├─────────────────────────────┼─────┼────┤");
  EXPECT_EQ(bed.textAt(22, 2, 42), "│Bogenschützen                │ 7.3 │ 50 │");
  for (int column : {2, 32, 38, 43}) EXPECT_EQ(bed.textAt(22, column, 1), "│") << column;
  EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kBrown));
  EXPECT_EQ(bed.attributeAt(22, 3), makeAttribute(kWhite));   // type name in white
  EXPECT_EQ(bed.attributeAt(22, 34), makeAttribute(kWhite));  // motivation
  EXPECT_EQ(bed.attributeAt(22, 40), makeAttribute(kWhite));  // men
  EXPECT_EQ(bed.game.state.army(kRed, 4).motivation, 7.26f);  // rounded for the eye only

  EXPECT_EQ(bed.textAt(20, 45, 3), "┌─┐");
  EXPECT_EQ(bed.textAt(21, 45, 3), "│a│");
  EXPECT_EQ(bed.textAt(22, 45, 3), "└─┘");
  EXPECT_EQ(bed.attributeAt(20, 45), makeAttribute(kDarkGrey));
  EXPECT_EQ(bed.attributeAt(21, 46), makeAttribute(blinking(kLightRed)));  // light red, blinking

  EXPECT_EQ(bed.lineText(24), "1=clear-Truppen / 2=Raster ein / 3=Raster aus / 4=nochmal eingeben");
  EXPECT_EQ(bed.attributeAt(24, 1), makeAttribute(kDarkGrey));
}

TEST(ArmyPanel, BlueGlyphBlinksInLightBlueWhileTheBoardGlyphStaysSteady) {
  PanelBed bed;
  showArmyPanel(bed.game, kBlue, 1);
  // characterAt and cell count from 0, textAt and attributeAt from 1, so (20, 45) here is the same
  // place as (21, 46) in the next check: the middle of the glyph box.
  EXPECT_EQ(bed.screens.text.characterAt(20, 45), glyph::kKing);
  EXPECT_EQ(bed.attributeAt(21, 46), makeAttribute(blinking(kLightBlue)));
  EXPECT_EQ(bed.screens.text.cell(12, 60), (Cell{glyph::kKing, makeAttribute(kLightBlue)}));
}

TEST(ArmyPanel, NumbersAsTheTableShowsThem) {
  struct Case {
    float motivation;
    int count;
    const char* shown;  // columns 33 to 43
  };
  // The motivation is rounded to one decimal and set right in four columns, so 7.26 gives " 7.3"
  // and 10.0 fills all four. The count starts at column 40 and is followed by a blank: with 100
  // the digits take 40 to 42 and the blank lands on the bar at 43.
  const Case cases[] = {
      {7.26f, 99, " 7.3 │ 99 │"},
      {7.0f, 5, " 7.0 │ 5  │"},
      {10.0f, 100, "10.0 │ 100 "},  // three digits blank the right bar
      {1.04f, 1, " 1.0 │ 1  │"},
  };
  for (const Case& c : cases) {
    PanelBed bed;
    // Places the same army on the same field again, so only its count and motivation differ from
    // what the constructor set.
    bed.place(kRed, 4, 10, 20, c.count, c.motivation);
    showArmyPanel(bed.game, kRed, 4);
    EXPECT_EQ(bed.textAt(22, 33, 11), c.shown) << c.motivation << " " << c.count;
  }
}

TEST(ArmyPanel, ArmyFlashesSevenTimesAndEndsShown) {
  PanelBed bed;
  const double before = bed.frontend.elapsedSeconds();
  showArmyPanel(bed.game, kRed, 4);
  // Seven flashes in 1.4 seconds make 0.2 seconds for each. The time is read as a difference, so
  // whatever passed while the bed was set up does not count.
  EXPECT_NEAR(bed.frontend.elapsedSeconds() - before, 1.4, 1e-9);
  EXPECT_EQ(bed.screens.text.cell(10, 20), (Cell{'a', makeAttribute(kLightRed)}));
  // The remembered land must survive the flashing. If a redraw took the army's own glyph for the
  // land, erasing the army later would put back the wrong field.
  EXPECT_EQ(bed.game.state.army(kRed, 4).terrainUnder, 0);
}

TEST(ArmyPanel, LongTroopNameFromAHandMadeWorldStopsAtItsColumn) {
  PanelBed bed;
  bed.game.state.army(kRed, 4).typeName = std::string(40, 'x');
  showArmyPanel(bed.game, kRed, 4);
  // The 29 letters fill columns 3 to 31, and the thirtieth character read is the bar at column 32,
  // which the name must not overwrite.
  EXPECT_EQ(bed.textAt(22, 3, 30), std::string(29, 'x') + "│");
}

TEST(OrderBoxes, FiveInAMoonYearTenInASunYear) {
  PanelBed bed;
  // A row of n boxes is 2n + 1 columns wide: 11 for five steps, starting at column 60, and 21 for
  // ten steps, starting at 58. The tenth box is labelled 0, and the line of directions starts at
  // the same column as the boxes.
  showOrderBoxes(bed.game, 5);
  EXPECT_EQ(bed.textAt(20, 60, 11), "│1│2│3│4│5│");
  EXPECT_EQ(bed.textAt(21, 60, 11), "│ │ │ │ │ │");
  EXPECT_EQ(bed.textAt(22, 60, 11), "(N-S-W-O-0)");
  EXPECT_EQ(bed.attributeAt(21, 60), makeAttribute(kBrown));

  PanelBed sun;
  showOrderBoxes(sun.game, 10);
  EXPECT_EQ(sun.textAt(20, 58, 21), "│1│2│3│4│5│6│7│8│9│0│");
  EXPECT_EQ(sun.textAt(21, 58, 21), "│ │ │ │ │ │ │ │ │ │ │");
  EXPECT_EQ(sun.textAt(22, 58, 11), "(N-S-W-O-0)");
}

TEST(OrderBoxes, LettersGoIntoTheBlankOfTheirBox) {
  struct Case {
    int side;
    int step;
    int steps;
    int column;
    uint8_t attribute;
  };
  // The blank of a step lies at the first column of the row + 2 * step - 1. With five steps that
  // is 60 + 2 * 5 - 1 = 69 for the last, with ten 58 + 2 * 10 - 1 = 77. The number of steps must
  // therefore match the boxes drawn before.
  const Case cases[] = {
      {kRed, 1, 5, 61, 0x0C}, {kRed, 5, 5, 69, 0x0C}, {kBlue, 1, 10, 59, 0x09}, {kBlue, 10, 10, 77, 0x09},
  };
  for (const Case& c : cases) {
    PanelBed bed;
    showOrderBoxes(bed.game, c.steps);
    showOrderLetter(bed.game, c.side, c.step, c.steps, 'w');
    EXPECT_EQ(bed.textAt(21, c.column, 1), "w") << c.step << "/" << c.steps;
    EXPECT_EQ(bed.attributeAt(21, c.column), c.attribute);
    // The bars on both sides must still stand, which shows that the letter takes one column only.
    EXPECT_EQ(bed.textAt(21, c.column - 1, 1), "│");
    EXPECT_EQ(bed.textAt(21, c.column + 1, 1), "│");
  }
}

TEST(OrderBoxes, DrawingThemAgainBlanksTheLetters) {
  PanelBed bed;
  showOrderBoxes(bed.game, 5);
  for (int step = 1; step <= 3; ++step) showOrderLetter(bed.game, kRed, step, 5, 'n');
  showOrderBoxes(bed.game, 5);
  EXPECT_EQ(bed.textAt(21, 60, 11), "│ │ │ │ │ │");
}

}  // namespace
}  // namespace tarvos::testing
