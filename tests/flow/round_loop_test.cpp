// The round loop: the year cycle and its header, the kings in turn with their banners,
// beeps and key wait, orders reset and rounds counted at the start of every round.
#include "flow/round_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow/game_start.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "support/armies.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// What the game was asking when it waited for a key, and what the screen showed then.
struct Wait {
  std::string what;  // "red king", "blue king", "orders red ô", ... or "other"
  int round = 0;
  int yearPhase = 0;
  int boxes = 0;  // order boxes on the screen
  std::string header;
  std::vector<uint8_t> headerColours;  // at columns 2, 21, 41, 61
  double secondsSinceLastWait = 0;
  std::vector<SoundEvent> sounds;  // since the last wait
  bool gridOnBoard = false;
  bool ordersAllStill = false;
  std::string banner;
  uint8_t bannerColour = 0;
};

// A patient pair of players: every army stands still ("0" in every box), every other
// question is answered with a blank, until the given number of rounds is played.
class Players {
 public:
  Players(TestBed& bed, int rounds, std::string firstKeysForRed = {})
      : bed_(bed), rounds_(rounds), redExtra_(std::move(firstKeysForRed)) {
    bed_.frontend.onBlock([this] { answer(); });
  }
  void play() {
    try {
      playOnGameScreen(bed_.game);
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, exit_status::kKeysRanOut);
    }
  }
  const std::vector<Wait>& waits() const { return waits_; }
  // The waits of one kind, without the ones before the rounds or after the last.
  std::vector<Wait> only(std::string_view prefix) const {
    std::vector<Wait> out;
    for (const Wait& wait : waits_) {
      if (wait.what.starts_with(prefix)) out.push_back(wait);
    }
    return out;
  }

 private:
  void answer() {
    GameState& state = bed_.game.state;
    if (state.roundNumber > rounds_ || waits_.size() > 5000) return;  // no more keys: the game stops
    Wait wait;
    wait.round = state.roundNumber;
    wait.yearPhase = state.yearPhase;
    wait.header = bed_.lineText(1);
    for (int column : {2, 21, 41, 61}) wait.headerColours.push_back(bed_.attributeAt(1, column));
    wait.secondsSinceLastWait = bed_.frontend.elapsedSeconds() - lastSeconds_;
    wait.sounds = bed_.frontend.sounds();
    wait.banner = bed_.textAt(21, 2, 40);
    wait.bannerColour = bed_.attributeAt(21, 3);
    wait.ordersAllStill = true;
    for (int side = kRed; side <= kBlue; ++side) {
      for (int army = 1; army <= kArmiesPerSide; ++army) {
        for (int step = 1; step <= kMaxSteps; ++step) wait.ordersAllStill &= state.order(side, army, step) == '0';
      }
    }
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      for (int column = kFirstColumn; column <= kLastColumn; ++column) {
        wait.gridOnBoard |= bed_.screens.text.characterAt(row, column) == glyph::kGridDot;
      }
    }

    std::string key = " ";
    const bool taste = bed_.textAt(24, 69, 9) == "- taste -";
    if (bed_.textAt(22, 58, 11) == "(N-S-W-O-0)" || bed_.textAt(22, 60, 11) == "(N-S-W-O-0)") {
      wait.boxes = bed_.textAt(20, 58, 21) == "│1│2│3│4│5│6│7│8│9│0│" ? 10 : 5;
      const bool fresh = bed_.textAt(21, wait.boxes == 10 ? 59 : 61, 1) == " ";
      // Only an army's first wait is noted; its later steps just take their "0".
      if (!fresh || extraTyped_) {
        extraTyped_ = false;
        goOn("0");
        return;
      }
      const bool red = bed_.attributeAt(21, 46) == makeAttribute(blinking(kLightRed));
      wait.what = std::string("orders ") + (red ? "red " : "blue ") + bed_.textAt(21, 46, 1);
      key = "0";
      if (red && !redExtra_.empty()) {
        key = redExtra_;
        extraTyped_ = true;
      }
    } else if (taste && wait.banner.starts_with(" Der rote König")) {
      wait.what = "red king";
    } else if (taste && wait.banner.starts_with(" Der blaue König")) {
      wait.what = "blue king";
    } else {
      wait.what = "other";
    }
    waits_.push_back(wait);
    goOn(key);
  }

  // One key for each wait, as a player types.
  void goOn(const std::string& key) {
    bed_.frontend.clearSounds();
    lastSeconds_ = bed_.frontend.elapsedSeconds();
    bed_.type(key);
  }

  TestBed& bed_;
  int rounds_;
  std::string redExtra_;  // one key
  bool extraTyped_ = false;
  std::vector<Wait> waits_;
  double lastSeconds_ = 0;
};

// Both kings on open land far apart; red also has his archers, blue only the king.
struct RoundBed : TestBed {
  RoundBed() {
    loadArmyRoster(game.state);
    place(kRed, kKing, 10, 10);
    place(kRed, 4, 12, 10);
    place(kBlue, kKing, 10, 70);
    game.state.blinkDelay = 0;
  }
  void place(int side, int number, int row, int column) { placeArmy(game.state, side, number, row, column, 30); }
};

TEST(RoundLoop, ThreeMoonYearsThenASunYearWithFiveAndTenSteps) {
  RoundBed bed;
  bed.game.state.yearPhase = 3;  // a new game screen always starts the cycle afresh
  Players players(bed, 8);
  players.play();
  const auto orders = players.only("orders red ô");
  ASSERT_EQ(orders.size(), 8u);
  const int phases[] = {1, 2, 3, 4, 1, 2, 3, 4};
  const int steps[] = {5, 5, 5, 10, 5, 5, 5, 10};
  const uint8_t plain = makeAttribute(kDarkGrey);
  for (int round = 1; round <= 8; ++round) {
    const Wait& wait = orders[round - 1];
    SCOPED_TRACE(round);
    EXPECT_EQ(wait.round, round);
    EXPECT_EQ(wait.yearPhase, phases[round - 1]);
    EXPECT_EQ(wait.boxes, steps[round - 1]);
    EXPECT_EQ(wait.header, " Mondjahr           Mondjahr            Mondjahr            Sonnenjahr");
    std::vector<uint8_t> colours = {plain, plain, plain, plain};
    colours[phases[round - 1] - 1] = phases[round - 1] == 4 ? 0x7E : 0x7F;
    EXPECT_EQ(wait.headerColours, colours);
  }
}

TEST(RoundLoop, RedKingThenBlueKingEachArmyInTurn) {
  RoundBed bed;
  Players players(bed, 2);
  players.play();
  std::vector<std::string> asked;
  for (const Wait& wait : players.waits()) {
    if (wait.what != "other") asked.push_back(std::to_string(wait.round) + " " + wait.what);
  }
  const std::vector<std::string> expected = {
      "1 red king", "1 orders red ô", "1 orders red a", "1 blue king", "1 orders blue ô",
      "2 red king", "2 orders red ô", "2 orders red a", "2 blue king", "2 orders blue ô",
  };
  EXPECT_EQ(asked, expected);
}

TEST(RoundLoop, EachKingGetsHisBannerTwoBeepsHalfASecondApartAndAKeyWait) {
  RoundBed bed;
  Players players(bed, 3);
  players.play();
  struct King {
    const char* what;
    const char* banner;
    uint8_t colour;
  };
  const King kings[] = {
      {"red king", " Der rote König gibt nun seine Order !  ", makeAttribute(kWhite, kDarkRed)},
      {"blue king", " Der blaue König gibt nun seine Order ! ", makeAttribute(kWhite, kDarkBlue)},
  };
  for (const King& king : kings) {
    const auto waits = players.only(king.what);
    ASSERT_EQ(waits.size(), 3u) << king.what;
    for (const Wait& wait : waits) {
      EXPECT_EQ(wait.banner, king.banner);
      EXPECT_EQ(wait.bannerColour, king.colour);
      ASSERT_EQ(wait.sounds.size(), 2u) << king.what;
      for (const SoundEvent& sound : wait.sounds) EXPECT_EQ(sound, (SoundEvent{SoundEvent::Kind::Tone, 800, 0.25}));
      EXPECT_EQ(wait.secondsSinceLastWait, 0.5) << king.what;
    }
  }
}

TEST(RoundLoop, EveryKingStartsWithTheGridOff) {
  RoundBed bed;
  Players players(bed, 2, "2");  // red switches the grid on for each of his armies
  players.play();
  const auto redOrders = players.only("orders red");
  ASSERT_GE(redOrders.size(), 2u);
  EXPECT_TRUE(redOrders[1].gridOnBoard);  // it carries over from army to army
  for (const Wait& wait : players.only("blue king")) EXPECT_FALSE(wait.gridOnBoard) << wait.round;
  for (const Wait& wait : players.only("red king")) EXPECT_FALSE(wait.gridOnBoard) << wait.round;
}

TEST(RoundLoop, OrdersAreResetAndTheRoundCountedBeforeTheKingsBegin) {
  RoundBed bed;
  bed.game.state.order(kRed, 4, 3) = 'n';
  bed.game.state.order(kBlue, 7, 10) = 's';  // an army without men
  bed.game.state.roundNumber = 4;            // a loaded game goes on from its round
  Players players(bed, 6);
  players.play();
  const auto waits = players.only("red king");
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].round, 5);
  EXPECT_EQ(waits[1].round, 6);
  for (const Wait& wait : waits) EXPECT_TRUE(wait.ordersAllStill) << wait.round;
}

TEST(RoundLoop, SideWithoutLivingArmiesStillGetsItsBannerAndKeyWait) {
  RoundBed bed;
  bed.game.state.army(kBlue, kKing).count = 0;
  Players players(bed, 2);
  players.play();
  EXPECT_EQ(players.only("blue king").size(), 2u);
  EXPECT_EQ(players.only("orders blue").size(), 0u);
  EXPECT_EQ(players.only("orders red").size(), 4u);
}

}  // namespace
}  // namespace tarvos::testing
