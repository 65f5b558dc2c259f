// The planner's trials: rounds played with the game's real rules on a copy of the war.
#include "ai/rollout.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/program_end.h"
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

// Every living army stands, but the red knights: one steps onto the blue capital, the other
// walks east on open land.
std::pair<ai::RoundPlan, ai::RoundPlan> knightsMarch(const GameState& war) {
  ai::RoundPlan red, blue;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    if (war.army(kRed, number).alive()) red.orders[static_cast<size_t>(number - 1)] = "00000";
    if (war.army(kBlue, number).alive()) blue.orders[static_cast<size_t>(number - 1)] = "00000";
  }
  red.orders[6] = "s0000";
  red.orders[7] = "ooooo";
  return {red, blue};
}

TEST(Rollout, PlaysARoundByTheRealRulesOnACopyOfTheWar) {
  const GameState war = knightsBesideTheCapital();
  const auto [red, blue] = knightsMarch(war);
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
  const auto [red, blue] = knightsMarch(war);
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

// Two lines of armies marching at each other across open land, each army with a troop name
// of `nameLength` letters, shown in the battle panels below the board.
GameState twoLinesAtWar(size_t nameLength) {
  GameState state;
  loadArmyRoster(state);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      army.count = 0;
      if (number > 12) continue;
      army.count = 20;
      army.motivation = 5;
      army.row = static_cast<int16_t>(kFirstRow + number);
      army.column = static_cast<int16_t>(side == kRed ? 30 : 36);
      army.typeName = std::string(nameLength, side == kRed ? 'R' : 'B');
    }
  }
  state.boardTerrain.at(5, 10) = terrain::kRedCapital;
  state.boardTerrain.at(72, 10) = terrain::kBlueCapital;
  return state;
}

// A name too long for the message area scrolls the whole screen up, and the board with it:
// the rules then read cells that came up from below. A rollout that drops the messages plays
// such a war exactly as one that paints them.
TEST(Rollout, ATrialWhoseMessagesScrollTheScreenPlaysAsIfTheyWerePainted) {
  ai::RoundPlan red, blue;
  for (int number = 1; number <= 12; ++number) {
    red.orders[static_cast<size_t>(number - 1)] = "ooooo";
    blue.orders[static_cast<size_t>(number - 1)] = "wwwww";
  }
  // The winner of a round, or -1 where the board no longer agreed with any world and the
  // game ended.
  const auto play = [&](ai::Rollout& trial) {
    try {
      return trial.playRound(red, blue);
    } catch (const ProgramEnd&) {
      return -1;
    }
  };
  int changedByTheScroll = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const GameState war = twoLinesAtWar(500);
    ai::Rollout painted(war, seed, ai::Rollout::Messages::Painted);
    ai::Rollout dropped(war, seed, ai::Rollout::Messages::Dropped);
    ai::Rollout plain(twoLinesAtWar(8), seed, ai::Rollout::Messages::Painted);  // nothing scrolls
    for (int round = 1; round <= 2; ++round) {
      const int paintedWinner = play(painted);
      ASSERT_EQ(play(dropped), paintedWinner) << "seed " << seed << ", round " << round;
      if (paintedWinner != 0) break;
      ASSERT_TRUE(dropped.state() == painted.state()) << "seed " << seed << ", round " << round;
    }
    for (int round = 1; round <= 2 && play(plain) == 0; ++round) {
    }
    if (!(plain.state().army(kRed, 5) == painted.state().army(kRed, 5))) ++changedByTheScroll;
  }
  // The scrolled board did change the war.
  EXPECT_GT(changedByTheScroll, 0);
}

}  // namespace
}  // namespace tarvos::testing
