// The computer's planning: whole orders for every living army, and the clearly best move in
// positions that have one.
#include "ai/planner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "screen/board.h"
#include "state/world_file.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// A board with only the armies a test places, and both capitals.
class PlannerPosition : public ::testing::Test {
 protected:
  PlannerPosition() {
    GameState& state = bed.game.state;
    loadArmyRoster(state);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        Army& army = state.army(side, number);
        army.row = kFirstRow;
        army.column = kFirstColumn;
        army.count = 0;
      }
    }
    land(10, 5, terrain::kRedCapital);
    land(10, 72, terrain::kBlueCapital);
  }

  void place(int side, int number, int row, int column, int count = 40, float motivation = 5) {
    Army& army = bed.game.state.army(side, number);
    army.row = static_cast<int16_t>(row);
    army.column = static_cast<int16_t>(column);
    army.count = static_cast<int16_t>(count);
    army.motivation = motivation;
  }
  void land(int row, int column, int16_t code) { bed.game.state.terrainMap.at(column, row) = code; }

  ai::RoundPlan plan(int side, int steps = 5) {
    drawBoardFrame(bed.game);
    drawTerrain(bed.game);
    drawAllArmies(bed.game);
    return planner.planRound(bed.game.state, ai::terrainOfBoard(bed.game.state, bed.game.text()), side, steps);
  }

  // The fields an army's letters lead it over, if nothing stops it.
  static std::vector<std::pair<int, int>> walk(int row, int column, const std::string& letters) {
    std::vector<std::pair<int, int>> fields;
    for (const char letter : letters) {
      if (letter == 'n') --row;
      if (letter == 's') ++row;
      if (letter == 'w') --column;
      if (letter == 'o') ++column;
      fields.push_back({row, column});
    }
    return fields;
  }

  TestBed bed;
  ai::Planner planner{1};
};

TEST_F(PlannerPosition, StepsOntoTheUndefendedEnemyCapitalNextToIt) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 7, 9, 72);  // knights right above the blue capital
  place(kBlue, kKing, 3, 40, 25, 9);
  EXPECT_EQ(plan(kRed).orders[6][0], 's');
}

TEST_F(PlannerPosition, SoldiersTakeTheOpenRoadBesideAForest) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 9, 10, 20, 60, 4.5f);
  place(kBlue, kKing, 10, 72, 25, 9);
  for (int column = 21; column <= 40; ++column) land(10, column, terrain::kForest);
  const std::string letters = plan(kRed).orders[8];
  for (const auto& [row, column] : walk(10, 20, letters)) {
    EXPECT_NE(bed.game.state.terrainMap.at(column, row), terrain::kForest) << letters;
  }
  EXPECT_GE(walk(10, 20, letters).back().second, 23) << "the soldiers still march east: " << letters;
}

// The same enemy field on a mountain, beside the road east: a weak army leaves the strong
// enemy there alone, a strong army beats the weak enemy out of its way.
TEST_F(PlannerPosition, FightsOnlyTheBattlesItCanWin) {
  struct Case {
    const char* what;
    int ownCount;
    float ownMotivation;
    int enemyCount;
    float enemyMotivation;
    bool attacks;
  };
  const Case cases[] = {
      {"weak soldiers before strong knights", 5, 1, 40, 9, false},
      {"strong soldiers before weak knights", 60, 9, 5, 1, true},
  };
  for (const Case& c : cases) {
    place(kRed, kKing, 10, 5, 25, 9);
    place(kRed, 9, 10, 30, c.ownCount, c.ownMotivation);
    place(kBlue, kKing, 10, 72, 25, 9);
    place(kBlue, 7, 10, 31, c.enemyCount, c.enemyMotivation);
    land(10, 31, terrain::kMountain);
    const std::string letters = plan(kRed).orders[8];
    EXPECT_EQ(letters[0] == 'o', c.attacks) << c.what << ": " << letters;
  }
}

TEST_F(PlannerPosition, TheKingHoldsHisCapital) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 9, 12, 40, 60, 4.5f);
  EXPECT_EQ(plan(kRed).orders[0], "00000");
}

std::string shippedWorld(const std::string& name) {
  std::ifstream file(std::string(TARVOS_SOURCE_DIR) + "/worlds/" + name + ".tvr", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(PlannerOrders, AreWholeForEveryLivingArmyAndEmptyForTheDead) {
  struct Case {
    const char* world;
    int side;
    int steps;
    std::vector<int> dead;
  };
  const Case cases[] = {
      {"first", kRed, 5, {}},
      {"first", kBlue, 10, {2, 16}},
      {"duell", kRed, 10, {1}},
      {"duell", kBlue, 5, {3, 4, 25}},
  };
  for (const Case& c : cases) {
    TestBed bed;
    ASSERT_EQ(decodeWorld(shippedWorld(c.world), bed.game.state), "");
    for (const int number : c.dead) bed.game.state.army(c.side, number).count = 0;
    drawBoardFrame(bed.game);
    drawTerrain(bed.game);
    drawAllArmies(bed.game);
    ai::Planner planner(42);
    const ai::RoundPlan plan = planner.planRound(bed.game.state, ai::terrainOfBoard(bed.game.state, bed.game.text()), c.side, c.steps);
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const std::string& letters = plan.orders[static_cast<size_t>(number - 1)];
      if (!bed.game.state.army(c.side, number).alive()) {
        EXPECT_EQ(letters, "") << c.world << " army " << number;
        continue;
      }
      EXPECT_EQ(letters.size(), static_cast<size_t>(c.steps)) << c.world << " army " << number;
      EXPECT_EQ(letters.find_first_not_of("nswo0"), std::string::npos) << letters;
    }
  }
}

TEST(PlannerOrders, TheSameSeedPlansTheSameRoundAndNeverDrawsFromTheGame) {
  TestBed bed;
  ASSERT_EQ(decodeWorld(shippedWorld("first"), bed.game.state), "");
  drawBoardFrame(bed.game);
  drawTerrain(bed.game);
  drawAllArmies(bed.game);
  bed.random.push(0.25);
  const ai::Terrain land = ai::terrainOfBoard(bed.game.state, bed.game.text());
  ai::Planner one(9), other(9);
  EXPECT_EQ(one.planRound(bed.game.state, land, kRed, 5).orders,
            other.planRound(bed.game.state, land, kRed, 5).orders);
  EXPECT_EQ(bed.random.pending(), 1u) << "the planning took a draw of the game";
}

}  // namespace
}  // namespace tarvos::testing
