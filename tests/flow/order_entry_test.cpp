// Order entry: the keys that fill the boxes, the keys that show terrain or the grid, the
// restart, keys typed ahead.
#include "flow/order_entry.h"

#include <gtest/gtest.h>

#include "platform/program_end.h"
#include "screen/board.h"
#include "support/armies.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

constexpr int kArcherRow = 10;
constexpr int kArcherColumn = 20;

// Red archers a on open land, a forest beside them, a blue king further off.
struct OrderBed : TestBed {
  explicit OrderBed(std::string_view keys = {}, int yearPhase = 1) : TestBed(keys) {
    loadArmyRoster(game.state);
    game.state.resetOrders();
    game.state.yearPhase = static_cast<int16_t>(yearPhase);
    place(kRed, 4, kArcherRow, kArcherColumn);
    place(kBlue, 1, 12, 60);
    game.state.terrainMap.at(kArcherColumn + 1, kArcherRow) = terrain::kForest;
    drawBoardFrame(game);
    drawTerrain(game);
    drawAllArmies(game);
  }
  void place(int side, int number, int row, int column) { placeArmy(game.state, side, number, row, column); }
  std::string orders(int side, int number, int steps = kMaxSteps) const {
    std::string out;
    for (int step = 1; step <= steps; ++step) out += game.state.order(side, number, step);
    return out;
  }
  // Runs the entry until it is done or the keys run out; tells which.
  bool enter(int side = kRed, int number = 4) {
    try {
      enterArmyOrders(game, side, number);
      return true;
    } catch (const ProgramEnd&) {
      return false;
    }
  }
  Cell archerField() const { return screens.text.cell(kArcherRow, kArcherColumn); }
};

TEST(OrderEntry, LowerCaseDirectionsAndZeroFillTheBoxesOtherKeysDoNothing) {
  OrderBed bed("NxS9\x1b[A" "n" "s" "w" "o" "0");
  ASSERT_TRUE(bed.enter());
  EXPECT_EQ(bed.orders(kRed, 4), "nswo000000");  // steps 6..10 keep the round's "0"
  EXPECT_EQ(bed.textAt(21, 60, 11), "│n│s│w│o│0│");
  EXPECT_EQ(bed.attributeAt(21, 61), makeAttribute(kLightRed));
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

TEST(OrderEntry, SunYearTakesTenStepsTheTenthInTheBoxLabelledZero) {
  OrderBed bed("nnnnnnnnno", 4);
  ASSERT_TRUE(bed.enter());
  EXPECT_EQ(bed.orders(kRed, 4), "nnnnnnnnno");
  EXPECT_EQ(bed.textAt(20, 77, 1), "0");
  EXPECT_EQ(bed.textAt(21, 77, 1), "o");
}

TEST(OrderEntry, FourBlanksTheBoxesAndTheNextLetterGoesIntoTheFirst) {
  OrderBed bed("nsw4o");
  EXPECT_FALSE(bed.enter());  // waits for the second step
  EXPECT_EQ(bed.textAt(21, 60, 11), "│o│ │ │ │ │");
  EXPECT_EQ(bed.orders(kRed, 4, 3), "osw");  // the old steps are overwritten as they are typed again

  OrderBed whole("nsw4sssss");
  ASSERT_TRUE(whole.enter());
  EXPECT_EQ(whole.orders(kRed, 4, 5), "sssss");
}

TEST(OrderEntry, OneShowsTheBareLandscapeAndTheKeyEndingThatWaitIsNoOrder) {
  OrderBed bed("1");
  EXPECT_FALSE(bed.enter());
  EXPECT_EQ(bed.archerField(), (Cell{' ', terrain::kOpenLand}));
  EXPECT_EQ(bed.screens.text.cell(12, 60), (Cell{' ', terrain::kOpenLand}));
  EXPECT_EQ(bed.textAt(24, 69, 9), "- taste -");

  OrderBed again("1snnnnn");
  ASSERT_TRUE(again.enter());
  EXPECT_EQ(again.orders(kRed, 4, 5), "nnnnn");
  EXPECT_EQ(again.archerField(), (Cell{'a', makeAttribute(kLightRed)}));
}

TEST(OrderEntry, TwoAndThreeSwitchTheGridWithoutTakingAStep) {
  OrderBed on("2n");
  EXPECT_FALSE(on.enter());
  EXPECT_EQ(on.screens.text.cell(5, 5), (Cell{glyph::kGridDot, makeAttribute(kDarkGrey)}));
  EXPECT_EQ(on.screens.text.cell(kArcherRow, kArcherColumn + 1), (Cell{glyph::kBlock, terrain::kForest}));
  EXPECT_EQ(on.orders(kRed, 4, 2), "n0");

  OrderBed off("23");
  EXPECT_FALSE(off.enter());
  EXPECT_EQ(off.screens.text.cell(5, 5), (Cell{' ', terrain::kOpenLand}));
}

TEST(OrderEntry, KeysTypedWhileTheArmyFlashedAreTakenInOrder) {
  OrderBed bed("nnn");
  bed.frontend.typeAhead("s");
  bed.frontend.typeAhead("o");
  ASSERT_TRUE(bed.enter());
  EXPECT_EQ(bed.orders(kRed, 4, 5), "sonnn");
}

TEST(OrderEntry, DeadArmyGetsNoPanel) {
  OrderBed bed;
  bed.game.state.army(kRed, 4).count = 0;
  ASSERT_TRUE(bed.enter());
  EXPECT_EQ(bed.lineText(20), "");
}

// Backspace takes back the last letter, within an army and from its first box into the
// army before it; the orders are those typed last, and the boxes show what stands.
TEST(OrderEntry, BackspaceTakesBackLettersAlsoIntoThePreviousArmy) {
  OrderBed bed("nnnnn" "ss\b\b\b" "w" "oooo\b00");
  bed.place(kRed, 16, 12, 30);  // the dragons follow the archers
  std::vector<std::string> boxes;  // the army's name and its boxes at each key wait
  bed.frontend.onBlock([&] { boxes.push_back(bed.textAt(22, 3, 6) + bed.textAt(21, 60, 11)); });
  enterKingsOrders(bed.game, kRed);
  EXPECT_EQ(bed.orders(kRed, 4), "nnnnw00000");
  EXPECT_EQ(bed.orders(kRed, 16), "ooo0000000");
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);

  ASSERT_EQ(boxes.size(), 18u);
  const std::string archers = "Bogens";  // the panels' names, cut to six letters
  const std::string dragons = "Drache";
  EXPECT_EQ(boxes[4], archers + "│n│n│n│n│ │");
  EXPECT_EQ(boxes[7], dragons + "│s│s│ │ │ │") << "the dragons after two letters";
  EXPECT_EQ(boxes[9], dragons + "│ │ │ │ │ │") << "both taken back";
  EXPECT_EQ(boxes[10], archers + "│n│n│n│n│ │") << "back in the archers' boxes, their last letter taken back";
  EXPECT_EQ(boxes[15], dragons + "│o│o│o│o│ │");
  EXPECT_EQ(boxes[16], dragons + "│o│o│o│ │ │");
}

// At the king's first army and at an army's first box there is nothing before to take back.
TEST(OrderEntry, BackspaceAtTheVeryFirstBoxDoesNothing) {
  OrderBed bed("\b\bn\b\bsswo0");
  enterKingsOrders(bed.game, kRed);
  EXPECT_EQ(bed.orders(kRed, 4, 5), "sswo0");
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
}

}  // namespace
}  // namespace tarvos::testing
