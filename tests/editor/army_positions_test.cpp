// Positioning the armies: the screen, the moves and the board edges, the field each army
// records, the quirks of drawing one army over another, and the closing question.
#include "editor/army_positions.h"

#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Armies as the values screen leaves them, on a landscape with a forest right below the
// starting field and a blue city to its right.
class ArmyPositions : public ::testing::Test {
 protected:
  ArmyPositions() {
    GameState& state = bed.game.state;
    loadArmyRoster(state);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        state.army(side, number).count = 10;
        state.army(side, number).motivation = 5;
        state.army(side, number).row = 9;  // anywhere: they are parked first
        state.army(side, number).column = 40;
      }
    }
    state.terrainMap.at(2, 4) = terrain::kForest;
    state.terrainMap.at(3, 3) = terrain::kBlueCity;
  }
  const Army& army(int side, int number) { return bed.game.state.army(side, number); }
  Cell cell(int row, int column) { return bed.screens.text.cell(row, column); }

  TestBed bed;
};

TEST_F(ArmyPositions, ScreenShowsLandscapeAdviceAndTheFirstArmyOnTheStartingField) {
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(bed.lineText(1), "Armeen positionieren :");
  EXPECT_EQ(bed.attributeAt(1, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.textAt(2, 10, 69), "Vom Einsetztfeld runtergehen / Überschreiten Sie keine anderen Armeen");
  EXPECT_EQ(bed.attributeAt(2, 10), makeAttribute(kWhite, kDarkRed));  // white on red
  EXPECT_EQ(bed.attributeAt(2, 78), makeAttribute(kWhite, kDarkRed));
  EXPECT_EQ(bed.textAt(3, 2, 2), "┌─");
  EXPECT_EQ(bed.lineText(20), "  Mit dem Cursor 8 - 4 - 2 - 6");
  EXPECT_EQ(bed.lineText(21), "  Armee positionieren (evtl.");
  EXPECT_EQ(bed.lineText(22), "  Num Lock umschalten) !");
  EXPECT_EQ(bed.attributeAt(21, 3), makeAttribute(kCyan));
  EXPECT_EQ(bed.lineText(24), "  Mit Enter speichern & nächste Armee positionieren.");
  EXPECT_EQ(bed.attributeAt(24, 3), makeAttribute(kLightCyan));
  EXPECT_EQ(cell(3, 2), (Cell{147, makeAttribute(kLightRed)}));  // the red king
  EXPECT_EQ(cell(4, 2), (Cell{219, terrain::kForest}));
  EXPECT_EQ(cell(3, 3), (Cell{219, terrain::kBlueCity}));
  EXPECT_EQ(army(kRed, 1).row, 3);
  EXPECT_EQ(army(kBlue, 26).column, 2);  // every army was parked
  EXPECT_EQ(army(kRed, 1).terrainUnder, 0);
}

// The king's keys, without the Enter that would hand over to the magician.
TEST_F(ArmyPositions, MovesStopAtTheBoardEdges) {
  const struct {
    std::string keys;
    int row;
    int column;
  } cases[] = {
      {"2", 4, 2},
      {"6", 3, 3},
      {"26684", 3, 3},
      {"8", 3, 2},                        // row 3 is the top
      {"4", 3, 2},                        // column 2 the left edge
      {repeated("2", 20), 17, 2},
      {repeated("6", 80), 3, 76},
      {repeated("2", 20) + repeated("6", 80), 17, 76},
      {"x9", 3, 2},                       // other keys move nothing
      {"\x1b[B\x1b[C\x1b[C\x1b[D", 4, 3},  // the arrow keys move as 2, 6, 6, 4
      {"\x1b[A\x1b[D", 3, 2},
  };
  for (const auto& [keys, row, column] : cases) {
    TestBed local(keys);
    local.game.state = bed.game.state;
    EXPECT_TRUE(runsOutOfKeys(local, [&] { positionArmies(local.game); })) << keys;
    EXPECT_EQ(local.game.state.army(kRed, 1).row, row) << keys;
    EXPECT_EQ(local.game.state.army(kRed, 1).column, column) << keys;
    EXPECT_EQ(local.screens.text.cell(row, column), (Cell{147, makeAttribute(kLightRed)})) << keys;
  }
}

TEST_F(ArmyPositions, ArmyRecordsTheFieldItEndsOnAndGivesBackTheFieldsItLeft) {
  bed.type("2x5\r"   // the king onto the forest; keys other than moves change nothing
           "66\r");  // the magician over the blue city to the next field
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(army(kRed, 1).terrainUnder, terrain::kForest);
  EXPECT_EQ(cell(4, 2), (Cell{147, makeAttribute(kLightRed)}));
  EXPECT_EQ(army(kRed, 2).terrainUnder, 0);
  EXPECT_EQ(army(kRed, 2).column, 4);
  EXPECT_EQ(cell(3, 3), (Cell{219, terrain::kBlueCity}));
  EXPECT_EQ(cell(3, 4), (Cell{233, makeAttribute(kLightRed)}));
  EXPECT_EQ(cell(3, 2), (Cell{157, makeAttribute(kLightRed)}));  // the general now waits on the starting field
}

TEST_F(ArmyPositions, ArmyMayStandOnAnyFieldOfEitherSide) {
  bed.type("6\r");  // the red king onto the blue city
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(army(kRed, 1).terrainUnder, terrain::kBlueCity);
  EXPECT_EQ(army(kRed, 1).column, 3);
}

TEST_F(ArmyPositions, ArmyLeftOnTheStartingFieldIsCoveredByTheNext) {
  bed.type("\r"  // the king stays on the starting field
           "2"); // the magician is drawn over him, then moves down
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(army(kRed, 1).row, 3);
  EXPECT_EQ(army(kRed, 1).column, 2);
  EXPECT_EQ(army(kRed, 1).terrainUnder, 0);
  EXPECT_EQ(army(kRed, 2).row, 4);
  // The magician took the king's colour for terrain and left a light red block behind;
  // the landscape itself is unchanged.
  EXPECT_EQ(cell(3, 2), (Cell{219, terrain::kRedCapital}));
  EXPECT_EQ(bed.game.state.terrainMap.at(2, 3), 0);
}

TEST_F(ArmyPositions, ArmyMovedAcrossAnotherLeavesABlockOfItsColour) {
  bed.type("2\r"                    // the king below the starting field, on the forest
           "22\r");                 // the magician right across him
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(cell(4, 2), (Cell{219, terrain::kRedCapital}));
  EXPECT_EQ(army(kRed, 1).row, 4);  // the king is still there, only hidden
  EXPECT_EQ(army(kRed, 2).row, 5);
  EXPECT_EQ(army(kRed, 2).terrainUnder, 0);
}

TEST_F(ArmyPositions, BlueArmiesFollowTheRedOnesInTheirColour) {
  bed.type(repeated("2\r", kArmiesPerSide));  // each red army onto the forest, one over the other
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(cell(3, 2), (Cell{147, makeAttribute(kLightBlue)}));  // the blue king
  EXPECT_EQ(army(kRed, 26).row, 4);
  EXPECT_EQ(army(kRed, 26).terrainUnder, 12);  // the colour of red army 25 under it
}

TEST_F(ArmyPositions, ClosingQuestionIsAskedAgainOnAClearedMessageArea) {
  bed.type(enterForEveryArmy() + "x\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));
  EXPECT_EQ(bed.lineText(21), " nochmal (j/n) ?");
  EXPECT_EQ(bed.lineText(22), "");  // the answer "x" and the help lines are gone
  EXPECT_EQ(bed.lineText(24), "");
  EXPECT_EQ(bed.attributeAt(21, 2), makeAttribute(kLightGrey));
}

TEST_F(ArmyPositions, ClosingQuestionTakesOnlyLowerCaseJAndN) {
  bed.type("2\r" + repeated("\r", 2 * kArmiesPerSide - 1) + "J\rN\rnein\rn\r");
  positionArmies(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_EQ(army(kRed, 1).row, 4);
  EXPECT_EQ(army(kRed, 1).terrainUnder, terrain::kForest);
  EXPECT_EQ(bed.game.state.terrainMap.at(2, 4), terrain::kForest);  // the landscape is not touched
}

TEST_F(ArmyPositions, AnswerJParksAllArmiesAndRedrawsTheBoard) {
  bed.type("2\r" + repeated("6\r", 2 * kArmiesPerSide - 1) + "j\r");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { positionArmies(bed.game); }));  // the king waits again
  EXPECT_EQ(cell(4, 2), (Cell{219, terrain::kForest}));    // no king on the forest any more
  EXPECT_EQ(cell(3, 3), (Cell{219, terrain::kBlueCity}));  // the city is back
  EXPECT_EQ(cell(3, 2), (Cell{147, makeAttribute(kLightRed)}));
  EXPECT_EQ(army(kRed, 1).row, 3);
  EXPECT_EQ(army(kBlue, 26).column, 2);
  EXPECT_EQ(bed.lineText(1), "Armeen positionieren :");
  EXPECT_EQ(bed.lineText(21), "  Armee positionieren (evtl.");
}

}  // namespace
}  // namespace tarvos::testing
