// The round statistics: cities counted on the board, men and average motivation per side,
// the totals of men and dead, and the notice that replaces them from round 57 on.
#include "presentation/round_statistics.h"

#include <gtest/gtest.h>

#include "persist/sample_game.h"
#include "screen/board.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

struct StatisticsBed : TestBed {
  StatisticsBed() {
    GameState& state = game.state;
    state = sampleState();
    state.roundNumber = 7;
    state.terrainMap.clear();
    // Red: two capitals and a city; blue: a capital and two cities; and landscape that never counts.
    state.terrainMap.at(10, 5) = terrain::kRedCapital;
    state.terrainMap.at(11, 5) = terrain::kRedCapital;
    state.terrainMap.at(12, 5) = terrain::kRedCity;
    state.terrainMap.at(60, 12) = terrain::kBlueCapital;
    state.terrainMap.at(61, 12) = terrain::kBlueCity;
    state.terrainMap.at(62, 12) = terrain::kBlueCity;
    state.terrainMap.at(30, 8) = terrain::kForest;
    state.terrainMap.at(31, 8) = terrain::kMountain;
    // A red army on a blue city and a blue army on a red capital: fields count by colour.
    state.army(kRed, 5).row = 12;
    state.army(kRed, 5).column = 61;
    state.army(kBlue, 7).row = 5;
    state.army(kBlue, 7).column = 10;
    state.army(kRed, 6).row = 8;  // on the forest
    state.army(kRed, 6).column = 30;
    paintBoard(game);
  }
};

TEST(RoundStatistics, CitiesAreCountedByTheColourOfTheirFieldAlsoUnderArmies) {
  StatisticsBed bed;
  // A character other than the block never counts, whatever its colour.
  setField(bed.game, 15, 20, 'x', terrain::kRedCity);
  setField(bed.game, 15, 21, glyph::kGridDot, terrain::kBlueCity);
  recordRoundStatistics(bed.game);
  EXPECT_EQ(bed.game.state.history(kRed, 7).cities, 3);
  EXPECT_EQ(bed.game.state.history(kBlue, 7).cities, 3);
  // The armies stand on the board again with the field under them remembered.
  EXPECT_EQ(characterAt(bed.game, 12, 61), bed.game.state.army(kRed, 5).glyph);
  EXPECT_EQ(attributeAt(bed.game, 12, 61), makeAttribute(kLightRed));
  EXPECT_EQ(bed.game.state.army(kRed, 5).terrainUnder, terrain::kBlueCity);
  EXPECT_EQ(attributeAt(bed.game, 5, 10), makeAttribute(kLightBlue));
  EXPECT_EQ(bed.game.state.army(kBlue, 7).terrainUnder, terrain::kRedCapital);
  EXPECT_EQ(bed.game.state.army(kRed, 6).terrainUnder, terrain::kForest);
}

TEST(RoundStatistics, MenAndMotivationOfTheLivingArmiesAndTheTotals) {
  StatisticsBed bed;
  GameState& state = bed.game.state;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    state.army(kRed, number).count = 0;
    state.army(kBlue, number).count = 0;
  }
  state.army(kRed, 1).count = 50;
  state.army(kRed, 1).motivation = 7.5f;
  state.army(kRed, 2).count = 30;
  state.army(kRed, 2).motivation = 5.2f;
  state.army(kRed, 3).motivation = 10;  // dead: not in the average
  state.army(kBlue, 4).count = 1;
  state.army(kBlue, 4).motivation = 0.3f;
  state.counters(kRed).initialMen = 200;
  state.counters(kBlue).initialMen = 100;
  recordRoundStatistics(bed.game);

  EXPECT_EQ(state.counters(kRed).currentMen, 80);
  EXPECT_EQ(state.counters(kRed).deadMen, 120);
  EXPECT_EQ(state.counters(kBlue).currentMen, 1);
  EXPECT_EQ(state.counters(kBlue).deadMen, 99);
  EXPECT_EQ(state.history(kRed, 7).men, 80);
  EXPECT_EQ(state.history(kBlue, 7).men, 1);
  EXPECT_EQ(state.history(kRed, 7).averageMotivation, static_cast<float>((7.5 + double{5.2f}) / 2));
  EXPECT_EQ(state.history(kBlue, 7).averageMotivation, 0.3f);
  EXPECT_TRUE(state.history(kRed, 6) == sampleState().history(kRed, 6)) << "earlier rounds stay";
}

// A side without a living army is recorded with motivation 0, which its curve can show.
TEST(RoundStatistics, SideWithoutLivingArmiesHasMotivationZero) {
  StatisticsBed bed;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    eraseArmy(bed.game, kBlue, number);
    bed.game.state.army(kBlue, number).count = 0;
  }
  recordRoundStatistics(bed.game);
  EXPECT_EQ(bed.game.state.history(kBlue, 7).averageMotivation, 0.0f);
  EXPECT_EQ(bed.game.state.history(kBlue, 7).men, 0);
  EXPECT_EQ(bed.game.state.history(kBlue, 7).cities, 3);
}

TEST(RoundStatistics, FromRound57OnOnlyTheRoundIsAnnouncedAndTheTotalsKeptUpToDate) {
  for (const int round : {56, 57, 60}) {
    StatisticsBed bed;
    WatchedClock clock(bed.frontend);
    std::string notice;
    clock.onPause = [&](double seconds) {
      notice = bed.lineText(20) + " " + std::to_string(bed.attributeAt(20, 1)) + " " + std::to_string(seconds);
    };
    Game game(Platform{bed.screens, bed.frontend, clock, bed.frontend, bed.files}, bed.random);
    game.state = bed.game.state;
    game.state.roundNumber = static_cast<int16_t>(round);
    game.state.army(kRed, 1).count = 5;
    const GameState before = game.state;
    recordRoundStatistics(game);

    const long redMen = [&] {
      long men = 0;
      for (int number = 1; number <= kArmiesPerSide; ++number) men += before.army(kRed, number).count;
      return men;
    }();
    EXPECT_EQ(game.state.counters(kRed).currentMen, redMen) << round;
    EXPECT_EQ(game.state.counters(kRed).deadMen, before.counters(kRed).initialMen - redMen) << round;
    if (round == 56) {
      EXPECT_EQ(notice, "") << "no notice, no wait";
      EXPECT_EQ(game.state.history(kRed, 56).men, redMen);
      EXPECT_TRUE(bed.frontend.sounds().empty());
      continue;
    }
    EXPECT_EQ(notice, "Spielrunde :  " + std::to_string(round) + " 7 4.000000") << round;
    EXPECT_EQ(bed.frontend.elapsedSeconds(), 4) << round;
    ASSERT_EQ(bed.frontend.sounds().size(), 1u) << round;
    EXPECT_EQ(bed.frontend.sounds()[0].frequencyHz, 800) << round;
    EXPECT_EQ(bed.lineText(20), "") << "the message area is cleared again";
    for (int side = kRed; side <= kBlue; ++side) {
      for (int r = 1; r <= kRecordedRounds; ++r) EXPECT_TRUE(game.state.history(side, r) == before.history(side, r));
    }
  }
}

}  // namespace
}  // namespace tarvos::testing
