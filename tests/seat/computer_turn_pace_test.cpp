// The computer's turn keeps the war's pace: a key of the person while the computer types
// its orders hurries those orders on, and nothing after them. Measured on the virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flow/program.h"
#include "platform/program_end.h"
#include "seat/computer_seats.h"
#include "support/files.h"
#include "support/screen_text.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

struct StopHere {};

// The front end's clock, with every wait the game asks of it noted with what the game was
// doing then.
class WatchedClock final : public Clock {
 public:
  explicit WatchedClock(Clock& inner) : inner_(inner) {}
  DateTime now() override { return inner_.now(); }
  void pause(double seconds) override {
    if (watcher) watcher(seconds);
    inner_.pause(seconds);
  }
  double pauseUntilKeyTyped(double seconds) override {
    const double left = inner_.pauseUntilKeyTyped(seconds);
    if (watcher) watcher(seconds - left);
    return left;
  }
  std::function<void(double)> watcher;

 private:
  Clock& inner_;
};

struct Turns {
  double blueOrders = 0;  // the seconds of the computer's army panels and letters
  double blueTurn = 0;    // the seconds from the computer king's call to his last letter
  double march = 0;       // the seconds of the round's march
  int marchWaits = 0;
};

// The person plays red at the keyboard and lets every army stand; the computer plays blue.
// With keyDuringBlue, the person presses a key at that wait of the computer's orders in
// round 1. Returns what the rounds 1 to `rounds` took.
std::vector<Turns> playRounds(Pace pace, int rounds, std::optional<int> keyDuringBlue) {
  Screens screens;
  HeadlessFrontend frontend(screens, HeadlessFrontend::Options{parseKeyScript("xy3\rfirst\r0.3\rRot\r"), {}, {}, nullptr});
  WatchedClock clock(frontend);
  MemoryFiles files;
  ScriptedRandom random({}, 7);
  files.put("first.tvr", shippedWorldFile("first"));
  ComputerKing blue(11);
  Game game(Platform{screens, frontend, clock, frontend, files}, random);
  ComputerSeats seats(game, {nullptr, &blue}, ComputerSeats::Timing{});
  game.pace.setPace(pace);

  std::vector<Turns> turns(static_cast<size_t>(rounds));
  bool pressed = !keyDuringBlue;
  int bluesWaits = 0;
  // The army panel's glyph box shows the side whose army is given its orders.
  auto bluesOrders = [&] {
    return game.helpTopic == HelpTopic::Orders && (screens.text.attributeAt(20, 45) & 15) == 9;
  };
  // Blue gives his orders last: what waits after them in the round is the march. His turn
  // begins with the call to him under his banner.
  int watchedRound = 0;
  bool blueCalled = false;
  bool blueOrdered = false;
  clock.watcher = [&](double seconds) {
    const int round = game.state.roundNumber;
    if (round != watchedRound) {
      watchedRound = round;
      blueCalled = blueOrdered = false;
    }
    if (round < 1 || round > rounds) return;
    Turns& turn = turns[static_cast<size_t>(round - 1)];
    if (screenLine(screens.text, 21).find("Der blaue K") != std::string::npos) blueCalled = true;
    if (bluesOrders()) {
      blueOrdered = true;
      if (round == 1 && keyDuringBlue && bluesWaits++ == *keyDuringBlue) {
        frontend.typeAhead("x");
        pressed = true;
      }
      turn.blueOrders += seconds;
    } else if (blueOrdered) {
      blueCalled = false;
      turn.march += seconds;
      ++turn.marchWaits;
    }
    if (blueCalled) turn.blueTurn += seconds;
  };
  int waits = 0;
  frontend.onBlock([&] {
    if (frontend.keysLeft() > 0) return;
    // A wait that the keys here never answer would be a fault of this test.
    if (++waits > 2000 * rounds) throw StopHere{};
    const std::string prompt = "Spielstand abspeichern";
    if (screenLine(screens.text, 21).find(prompt) != std::string::npos && game.state.roundNumber > rounds) throw StopHere{};
    // Orders, a line to type, the spell declined, any other key.
    const char* key = " ";
    if (game.helpTopic == HelpTopic::Orders) key = "0";
    if (game.helpTopic == HelpTopic::Line) key = "\r";
    if (game.helpTopic == HelpTopic::Spell) key = "n\r";
    frontend.appendScript(parseKeyScript(key));
  });
  EXPECT_THROW(runProgram(game), StopHere);
  EXPECT_LT(waits, 2000 * rounds) << textDump(screens.text);
  EXPECT_EQ(game.state.roundNumber, rounds + 1);
  EXPECT_TRUE(pressed) << "the person's key was pressed";
  return turns;
}

Turns playRoundOne(Pace pace, std::optional<int> keyDuringBlue) { return playRounds(pace, 1, keyDuringBlue)[0]; }

TEST(ComputerTurn, AKeyDuringTheComputersOrdersLeavesTheMarchItsPauses) {
  const Turns quiet = playRoundOne(Pace::Normal, std::nullopt);
  EXPECT_GT(quiet.marchWaits, 26);
  EXPECT_GT(quiet.march, 10.0);
  // The key at the computer's first army, in the middle of its orders, at its last army.
  for (const int wait : {0, 250, 480}) {
    const Turns hurried = playRoundOne(Pace::Normal, wait);
    EXPECT_EQ(hurried.marchWaits, quiet.marchWaits) << wait;
    EXPECT_DOUBLE_EQ(hurried.march, quiet.march) << wait;
    // The key hurries the computer's own orders on.
    EXPECT_LT(hurried.blueOrders, quiet.blueOrders) << wait;
  }
}

TEST(ComputerTurn, TheComputersOrdersGoFasterAtTheFastPace) {
  const Turns normal = playRoundOne(Pace::Normal, std::nullopt);
  const Turns fast = playRoundOne(Pace::Fast, std::nullopt);
  EXPECT_GT(normal.blueOrders, 0.0);
  EXPECT_LT(fast.blueOrders, normal.blueOrders);
  EXPECT_LT(fast.march, normal.march);
}

// At the fast pace the computer's whole turn, from its king's call to its last letter, is
// no wait: at most 2 s in the moon years and in the sun year (round 4, twice the letters).
TEST(ComputerTurn, AtTheFastPaceTheComputersOrdersTakeAtMostTwoSecondsARound) {
  const std::vector<Turns> fast = playRounds(Pace::Fast, 4, std::nullopt);
  for (size_t round = 0; round < fast.size(); ++round) {
    EXPECT_GT(fast[round].blueTurn, 0.0) << "round " << round + 1;
    EXPECT_LE(fast[round].blueTurn, 2.0) << "round " << round + 1;
  }
  // The normal pace keeps every flash of the panels and the computer's typing.
  const Turns normal = playRoundOne(Pace::Normal, std::nullopt);
  EXPECT_GT(normal.blueTurn, 26 * 7 * 2 * 0.1);
}

}  // namespace
}  // namespace tarvos::testing

