// The planner's trials: rounds played with the game's real rules on a copy of the war.
#include "ai/rollout.h"

#include <gtest/gtest.h>

#include "screen/board.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Red knights beside the blue capital, nobody else but the kings far away.
GameState knightsBesideTheCapital() {
  TestBed bed;
  GameState& state = bed.game.state;
  loadArmyRoster(state);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) state.army(side, number).count = 0;
  }
  auto place = [&](int side, int number, int row, int column) {
    Army& army = state.army(side, number);
    army.row = static_cast<int16_t>(row);
    army.column = static_cast<int16_t>(column);
    army.count = 30;
    army.motivation = 5;
  };
  place(kRed, kKing, 10, 5);
  place(kBlue, kKing, 3, 40);
  place(kRed, 7, 9, 72);
  place(kRed, 8, 15, 30);
  state.terrainMap.at(5, 10) = terrain::kRedCapital;
  state.terrainMap.at(72, 10) = terrain::kBlueCapital;
  drawBoardFrame(bed.game);
  drawTerrain(bed.game);
  drawAllArmies(bed.game);
  return state;
}

TEST(Rollout, PlaysARoundByTheRealRulesOnACopyOfTheWar) {
  const GameState war = knightsBesideTheCapital();
  ai::RoundPlan red, blue;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    if (war.army(kRed, number).alive()) red.orders[static_cast<size_t>(number - 1)] = "00000";
    if (war.army(kBlue, number).alive()) blue.orders[static_cast<size_t>(number - 1)] = "00000";
  }
  red.orders[6] = "s0000";   // the knights step onto the capital
  red.orders[7] = "ooooo";   // the other knights walk east on open land
  int won = 0, held = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    ai::Rollout trial(war, seed);
    const int winner = trial.playRound(red, blue);
    EXPECT_NE(winner, kBlue);
    // The capital falls three times in four, and the war ends there; else it holds and the
    // knights stay beside it.
    if (winner == kRed) {
      ++won;
    } else {
      ++held;
      // The round went on to its end.
      EXPECT_EQ(trial.state().army(kRed, 7).row, 9);
      EXPECT_EQ(trial.state().army(kRed, 8).column, 35);
    }
    EXPECT_EQ(trial.state().roundNumber, war.roundNumber + 1);
  }
  // Three in four of 200: well inside 130 to 170.
  EXPECT_GT(won, 130);
  EXPECT_GT(held, 30);
  // The war itself is untouched.
  EXPECT_EQ(war.army(kRed, 8).column, 30);
}

// A search plays its trials one after the other on one rollout: each begins as a new rollout
// would, whatever the trial before it left behind (battles, a fallen capital, waits answered).
TEST(Rollout, ATrialOnAUsedRolloutPlaysAsOnANewOne) {
  const GameState war = knightsBesideTheCapital();
  ai::RoundPlan red, blue;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    if (war.army(kRed, number).alive()) red.orders[static_cast<size_t>(number - 1)] = "00000";
    if (war.army(kBlue, number).alive()) blue.orders[static_cast<size_t>(number - 1)] = "00000";
  }
  red.orders[6] = "s0000";
  red.orders[7] = "ooooo";
  ai::RoundPlan stand = red;
  stand.orders[6] = stand.orders[7] = "00000";
  ai::Rollout used;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Two rounds, the second from where the first left the war.
    ai::Rollout fresh(war, seed);
    const int freshWinner = fresh.playRound(red, blue);
    const int freshAfter = freshWinner != 0 ? freshWinner : fresh.playRound(stand, blue);
    used.restart(war, seed);
    const int usedWinner = used.playRound(red, blue);
    const int usedAfter = usedWinner != 0 ? usedWinner : used.playRound(stand, blue);
    EXPECT_EQ(usedWinner, freshWinner) << "seed " << seed;
    EXPECT_EQ(usedAfter, freshAfter) << "seed " << seed;
    EXPECT_TRUE(used.state() == fresh.state()) << "seed " << seed;
    EXPECT_EQ(used.terrain(), fresh.terrain()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tarvos::testing
