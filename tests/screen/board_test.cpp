// The board as the working copy of the landscape: frame, terrain, armies, grid, capitals.
#include <gtest/gtest.h>

#include "screen/board.h"
#include "support/armies.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

class BoardTest : public ::testing::Test {
 protected:
  // The loaded roster is emptied of men, so that in each test only the armies it places itself
  // have any.
  void SetUp() override {
    loadArmyRoster(bed.game.state);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) bed.game.state.army(side, number).count = 0;
    }
  }
  Army& place(int side, int number, int row, int column) {
    return placeArmy(bed.game.state, side, number, row, column, 10);
  }
  Cell field(int row, int column) const { return bed.screens.text.cell(row, column); }

  TestBed bed;
};

TEST_F(BoardTest, FrameIsDarkGreyAroundBlankFields) {
  drawBoardFrame(bed.game);
  EXPECT_EQ(bed.textAt(3, 2, 3), "┌──");
  EXPECT_EQ(bed.textAt(3, 77, 2), "─┐");
  EXPECT_EQ(bed.textAt(10, 2, 1), "│");
  EXPECT_EQ(bed.textAt(10, 78, 1), "│");
  EXPECT_EQ(bed.textAt(19, 2, 2), "└─");
  EXPECT_EQ(bed.textAt(19, 78, 1), "┘");
  EXPECT_EQ(bed.attributeAt(3, 2), makeAttribute(kDarkGrey));
  EXPECT_EQ(field(3, 2), (Cell{32, terrain::kOpenLand}));
  EXPECT_EQ(field(17, 76), (Cell{32, terrain::kOpenLand}));
}

TEST_F(BoardTest, TerrainIsPaintedAndReadBackFromTheBoard) {
  drawBoardFrame(bed.game);
  // The terrain maps take the column first and the row second, the reverse of field and setField:
  // at(2, 3) is the field at row 3, column 2.
  bed.game.state.terrainMap.at(2, 3) = terrain::kForest;
  bed.game.state.terrainMap.at(76, 17) = terrain::kBlueCapital;
  drawTerrain(bed.game);
  EXPECT_EQ(field(3, 2), (Cell{219, terrain::kForest}));
  EXPECT_EQ(field(17, 76), (Cell{219, terrain::kBlueCapital}));
  // Emptying the map first means that whatever it holds afterwards was read from the screen.
  bed.game.state.terrainMap.clear();
  readTerrainFromBoard(bed.game);
  EXPECT_EQ(bed.game.state.terrainMap.at(2, 3), terrain::kForest);
  EXPECT_EQ(bed.game.state.terrainMap.at(76, 17), terrain::kBlueCapital);
  // Column 1 holds the frame's left bar. Its dark grey must not be read as a kind of terrain.
  EXPECT_EQ(bed.game.state.terrainMap.at(1, 3), 0);
}

TEST_F(BoardTest, AnArmyRemembersItsFieldAndGivesItBack) {
  drawBoardFrame(bed.game);
  // The forest has to be on the board before the armies are drawn, since drawing an army is what
  // stores the field beneath it in terrainUnder.
  setField(bed.game, 5, 10, 219, terrain::kForest);
  place(kRed, 5, 5, 10);
  place(kBlue, 5, 6, 10);
  drawAllArmies(bed.game);
  EXPECT_EQ(field(5, 10), (Cell{98, makeAttribute(kLightRed)}));  // red and blue army 5 share the letter b
  EXPECT_EQ(field(6, 10), (Cell{98, makeAttribute(kLightBlue)}));
  EXPECT_EQ(bed.game.state.army(kRed, 5).terrainUnder, terrain::kForest);
  gridOn(bed.game);
  eraseAllArmies(bed.game);
  EXPECT_EQ(field(5, 10), (Cell{219, terrain::kForest}));
  EXPECT_EQ(field(6, 10), (Cell{32, terrain::kOpenLand}));  // open land, not a grid dot
}

TEST_F(BoardTest, GridDotsOnlyFreeOpenLandAndGoAwayExactly) {
  drawBoardFrame(bed.game);
  setField(bed.game, 4, 4, 219, terrain::kMountain);
  place(kBlue, 1, 4, 5);
  drawAllArmies(bed.game);
  // Taken with the armies already standing, so the comparison at the end covers the whole screen
  // and shows that removing the grid touches nothing but its own dots.
  const auto before = bed.screens.text.cells();
  gridOn(bed.game);
  EXPECT_EQ(field(4, 3), (Cell{250, makeAttribute(kDarkGrey)}));
  EXPECT_EQ(field(4, 4), (Cell{219, terrain::kMountain}));
  EXPECT_EQ(field(4, 5), (Cell{147, makeAttribute(kLightBlue)}));
  gridOff(bed.game);
  EXPECT_EQ(bed.screens.text.cells(), before);
}

TEST_F(BoardTest, ACapitalMoveTurnsEveryOldCapitalIntoACity) {
  drawBoardFrame(bed.game);
  // Red gets two capitals here to show that a move searches the whole board and does not stop at
  // the first one found. The blue capital must stay as it is.
  setLand(bed.game, 3, 2, terrain::kRedCapital);
  setLand(bed.game, 10, 40, terrain::kRedCapital);
  setLand(bed.game, 8, 21, terrain::kRedCity);
  setLand(bed.game, 12, 60, terrain::kBlueCapital);
  place(kRed, 2, 10, 40);  // the magician stands on one of the old capitals
  place(kRed, 1, 8, 20);
  drawAllArmies(bed.game);
  moveCapital(bed.game, kRed, 8, 21);
  EXPECT_EQ(bed.game.state.counters(kRed).capitalMoves, 1);
  EXPECT_EQ(field(3, 2), (Cell{219, terrain::kRedCity}));
  EXPECT_EQ(field(8, 21), (Cell{219, terrain::kRedCapital}));
  EXPECT_EQ(field(12, 60), (Cell{219, terrain::kBlueCapital}));
  // An old capital with an army on it cannot be repainted without wiping out the army. The glyph
  // stays, and the change to a city goes into the army's terrainUnder, to appear when the army
  // leaves the field.
  EXPECT_EQ(field(10, 40), (Cell{233, makeAttribute(kLightRed)}));
  EXPECT_EQ(bed.game.state.army(kRed, 2).terrainUnder, terrain::kRedCity);
  EXPECT_EQ(field(8, 20), (Cell{147, makeAttribute(kLightRed)}));  // the king has not stepped yet
  const TerrainMap& land = bed.game.state.boardTerrain;
  EXPECT_EQ(land.at(2, 3), terrain::kRedCity);
  EXPECT_EQ(land.at(40, 10), terrain::kRedCity);  // under the magician
  EXPECT_EQ(land.at(21, 8), terrain::kRedCapital);
  EXPECT_EQ(land.at(60, 12), terrain::kBlueCapital);
}

// The state keeps the land as the board shows it: the frame makes every field open land,
// the painted terrain follows, and what stands over the land (armies, the grid) leaves it.
TEST_F(BoardTest, TheStateKeepsTheLandTheBoardShows) {
  // A leftover value, so that the comparison with an empty map shows that drawing the frame resets
  // the land.
  bed.game.state.boardTerrain.at(30, 9) = terrain::kForest;  // from an earlier war
  drawBoardFrame(bed.game);
  EXPECT_EQ(bed.game.state.boardTerrain, TerrainMap{});
  bed.game.state.terrainMap.at(5, 4) = terrain::kMountain;
  bed.game.state.terrainMap.at(6, 4) = terrain::kBlueCity;
  drawTerrain(bed.game);
  place(kRed, 1, 4, 5);
  place(kBlue, 1, 4, 7);
  drawAllArmies(bed.game);
  gridOn(bed.game);
  // A copy, not a reference, because it is compared below with the map after the grid and the
  // armies are gone. Both armies stand on the board when it is taken: the mountain at (5, 4) and
  // the open land at (7, 4) are each under one.
  const TerrainMap shown = bed.game.state.boardTerrain;
  EXPECT_EQ(shown.at(5, 4), terrain::kMountain);
  EXPECT_EQ(shown.at(6, 4), terrain::kBlueCity);
  EXPECT_EQ(shown.at(7, 4), terrain::kOpenLand);
  gridOff(bed.game);
  eraseAllArmies(bed.game);
  EXPECT_EQ(bed.game.state.boardTerrain, shown);
  // One call changes both the screen and the state's map, which keeps the two in step.
  setLand(bed.game, 4, 5, terrain::kOpenLand);
  EXPECT_EQ(field(4, 5), (Cell{32, terrain::kOpenLand}));
  EXPECT_EQ(bed.game.state.boardTerrain.at(5, 4), terrain::kOpenLand);
}

TEST_F(BoardTest, MessageAreaClearingLeavesLine24Column80AndLine25Alone) {
  bed.screens.text.setColour(kYellow, kDarkBlue);
  bed.screens.text.clear();
  clearMessageArea(bed.game);
  EXPECT_EQ(bed.attributeAt(20, 1), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.attributeAt(24, 79), makeAttribute(kLightGrey));
  EXPECT_EQ(bed.attributeAt(24, 80), makeAttribute(kYellow, kDarkBlue));
  EXPECT_EQ(bed.attributeAt(25, 1), makeAttribute(kYellow, kDarkBlue));
  EXPECT_EQ(bed.attributeAt(19, 1), makeAttribute(kYellow, kDarkBlue));
  EXPECT_EQ(bed.screens.text.currentAttribute(), makeAttribute(kLightGrey));
}

TEST_F(BoardTest, ParkingPutsEveryArmyOnTheTopLeftFieldWithoutDrawing) {
  drawBoardFrame(bed.game);
  place(kBlue, 26, 9, 9);
  // Armies without men are parked too: red army 1 was never placed in this test. Only the records
  // change, so the top left field still shows open land.
  parkAllArmies(bed.game);
  EXPECT_EQ(bed.game.state.army(kBlue, 26).row, 3);
  EXPECT_EQ(bed.game.state.army(kRed, 1).column, 2);
  EXPECT_EQ(field(3, 2), (Cell{32, terrain::kOpenLand}));
}

}  // namespace
}  // namespace tarvos::testing
