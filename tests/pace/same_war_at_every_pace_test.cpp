// The pace changes nothing that happens: one war, played once and then from its recorded keys
// at every pace and with Tab pressed along the way, shows the same screen at every key wait
// and leaves the same files and the same end.
#include <gtest/gtest.h>

#include <map>

#include "flow/program.h"
#include "platform/program_end.h"
#include "screen/overlays.h"
#include "support/small_war.h"

namespace tarvos::testing {
namespace {

struct War {
  // The screen at each key wait, by the number of the game's keys typed before it.
  std::map<size_t, std::string> screens;
  std::optional<std::string> world, save;
  int status = -1;
  int rounds = 0;
  double seconds = 0;
};

// The screen as the players see it; the time of day of a death notice may differ.
std::string screenNow(const TestBed& bed) {
  if (bed.screens.mode() == ScreenMode::Graphics) {
    const auto& pixels = bed.screens.graphics.pixels();
    return std::string(pixels.begin(), pixels.end());
  }
  std::string dump = textDump(bed.screens.text);
  const size_t notice = dump.find("┼  um ");
  if (notice != std::string::npos) dump.replace(notice, 16, "┼  um hh:mm:ss");
  return dump;
}

void finish(TestBed& bed, War& war) {
  try {
    runProgram(bed.game);
  } catch (const ProgramEnd& end) {
    war.status = end.status;
  }
  war.world = bed.files.get("krieg.tvr");
  war.save = bed.files.get("zwei.sps");
  war.rounds = bed.game.state.roundNumber;
  war.seconds = bed.frontend.elapsedSeconds();
}

// Two players play the small war; they save it in round 2. Returns the keys the game took.
std::string playAndRecord(War& war) {
  TestBed bed("xy3\rkrieg\r.3\rBlau\rRot\r");
  bed.files.put("krieg.tvr", smallWarWorld());
  AutoPlayer players(bed, smallWarPlan);
  size_t taken = 0;
  std::string script;
  bed.game.keys.addTap([&](const Key& key) {
    ++taken;
    script += keyScriptOf(key);
  });
  players.onWait = [&] {
    war.screens[taken] = screenNow(bed);
    if (bed.game.state.roundNumber == 2 && players.lineHas(21, "Spielstand abspeichern")) bed.type("jzwei\r");
  };
  finish(bed, war);
  return script;
}

// Plays the keys again at the pace given; the extra keys (a Tab, or F1 and the key that
// closes the help) go before every every-th key of the game, if any.
War replay(const std::string& script, Pace pace, size_t every = 0, const std::vector<Key>& extra = {kPaceKey}) {
  std::vector<Key> keys;
  std::vector<bool> extraKey;
  size_t gameKeysBefore = 0;
  for (const Key& key : parseKeyScript(script)) {
    if (every > 0 && gameKeysBefore % every == every - 1) {
      keys.insert(keys.end(), extra.begin(), extra.end());
      extraKey.insert(extraKey.end(), extra.size(), true);
    }
    keys.push_back(key);
    extraKey.push_back(false);
    ++gameKeysBefore;
  }
  TestBed bed;
  bed.frontend.appendScript(keys);
  bed.files.put("krieg.tvr", smallWarWorld());
  bed.game.pace.setPace(pace);
  War war;
  bed.frontend.onBlock([&] {
    const size_t typed = keys.size() - bed.frontend.keysLeft();
    size_t gameKeys = 0;
    for (size_t i = 0; i < typed; ++i) gameKeys += !extraKey[i];
    // The last wait before a key of the game: after the help or the options have gone.
    war.screens[gameKeys] = screenNow(bed);
  });
  finish(bed, war);
  return war;
}

void expectSameWar(const War& played, const War& again, const std::string& how) {
  EXPECT_EQ(again.status, played.status) << how;
  EXPECT_EQ(again.rounds, played.rounds) << how;
  EXPECT_EQ(again.world, played.world) << how;
  EXPECT_EQ(again.save, played.save) << how;
  ASSERT_EQ(again.screens.size(), played.screens.size()) << how;
  for (const auto& [keysBefore, screen] : played.screens) {
    ASSERT_EQ(again.screens.at(keysBefore), screen) << how << ": the wait after " << keysBefore << " keys";
  }
}

TEST(SameWarAtEveryPace, EveryKeyWaitScreenAndEveryFileAreTheSame) {
  War played;
  const std::string script = playAndRecord(played);
  ASSERT_EQ(played.status, exit_status::kNormal);
  ASSERT_GT(played.rounds, 8);
  ASSERT_TRUE(played.save.has_value());

  const War normal = replay(script, Pace::Normal);
  expectSameWar(played, normal, "normal");
  EXPECT_DOUBLE_EQ(normal.seconds, played.seconds);

  const War fast = replay(script, Pace::Fast);
  expectSameWar(played, fast, "fast");
  const War instant = replay(script, Pace::Instant);
  expectSameWar(played, instant, "instant");
  expectSameWar(played, replay(script, Pace::Fast, 37), "Tab along the way");
  // The help and the options at many waits of every kind leave each screen as it was.
  expectSameWar(played, replay(script, Pace::Normal, 5, {kHelpKey, "q"}), "F1 along the way");
  expectSameWar(played, replay(script, Pace::Normal, 7, {kOptionsKey, "2", "5", keys::kEscape}), "F2 along the way");

  // Only the waiting is shorter: the title picture and the messages to read stand as before.
  EXPECT_LT(fast.seconds, played.seconds / 2);
  EXPECT_LT(instant.seconds, fast.seconds);
}

// A recording shown at the instant pace goes through the war at once, but the victory with
// the analysis stands until the player's key.
TEST(SameWarAtEveryPace, AReplayHoldsTheEndOfTheWarForThePlayer) {
  War played;
  const std::string script = playAndRecord(played);
  TestBed bed("pq");
  bed.files.put("krieg.tvr", smallWarWorld());
  bed.game.pace.setPace(Pace::Instant);
  ReplaySource replay(bed.game.pace, parseKeyScript(script), 0.5);
  bed.game.keys.addSource(replay);
  std::vector<std::string> heldScreens;
  bed.frontend.onBlock([&] { heldScreens.push_back(screenNow(bed)); });
  War again;
  finish(bed, again);
  EXPECT_EQ(again.status, played.status);
  EXPECT_EQ(again.rounds, played.rounds);
  // The war ends with its capital stormed: the victory with the analysis is its last wait.
  ASSERT_EQ(heldScreens.size(), 1u);
  EXPECT_EQ(bed.frontend.keysLeft(), 1u);
  EXPECT_EQ(heldScreens[0], played.screens.rbegin()->second) << "the analysis";
}

}  // namespace
}  // namespace tarvos::testing
