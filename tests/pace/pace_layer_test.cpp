// The pace layer: paced and fixed waits, Tab, keys typed during a wait, recording, replay.
#include <gtest/gtest.h>

#include "pace/pace.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Each test sets up its own bed, lets the game pause, hold or wait for keys, and compares the
// seconds the front end counted and the keys that came through. Keys given to the bed's
// constructor answer only key waits, while those from typeAhead are already there for a poll or a
// pause to find. A pause shrinks with the pace, and a hold keeps its length unless a key is
// waiting at a faster pace. Tab is taken out on the way and switches the pace, and a replay stands
// in for the player until its keys run out.
TEST(PaceLayer, PausesLastAllAQuarterOrNothingAndHoldsStayAsTheyAre) {
  struct Case {
    Pace pace;
    double pausedSeconds;
  };
  for (const Case& c : {Case{Pace::Normal, 5.0}, Case{Pace::Fast, 1.25}, Case{Pace::Instant, 0.0}}) {
    TestBed bed;
    bed.game.pace.setPace(c.pace);
    bed.game.pause(5);
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), c.pausedSeconds) << paceWord(c.pace);
    bed.game.hold(4);
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), c.pausedSeconds + 4) << paceWord(c.pace);
  }
}

// The same k is waiting at each pace: at the normal one the hold still lasts its 4 seconds, at the
// others it ends at 0. The hold must not use the key up, so the poll after it still finds k.
TEST(PaceLayer, AKeyEndsAHoldAtAFasterPaceAndStaysForTheGame) {
  for (const Pace pace : {Pace::Normal, Pace::Fast, Pace::Instant}) {
    TestBed bed;
    bed.game.pace.setPace(pace);
    bed.frontend.typeAhead("k");
    bed.game.hold(4);
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), pace == Pace::Normal ? 4.0 : 0.0) << paceWord(pace);
    EXPECT_EQ(bed.game.platform.keyboard.pollKey(), Key("k")) << paceWord(pace);
  }
}

TEST(PaceLayer, TabSwitchesThePaceRoundAndNeverReachesTheGame) {
  // The first Tab leads from normal to fast before a, the next two over instant back to normal
  // before b, and the last to fast again before c.
  TestBed bed("\ta\t\tb\tc");
  std::vector<Pace> told;
  bed.game.pace.onPaceChange([&](Pace pace) { told.push_back(pace); });
  Keyboard& keyboard = bed.game.platform.keyboard;
  EXPECT_EQ(keyboard.waitKey(), Key("a"));
  EXPECT_EQ(bed.game.pace.pace(), Pace::Fast);
  EXPECT_EQ(keyboard.waitKey(), Key("b"));
  EXPECT_EQ(bed.game.pace.pace(), Pace::Normal);
  EXPECT_EQ(keyboard.waitKey(), Key("c"));
  // The listener hears of every step, also of the instant pace, which was passed between two Tabs
  // and which no check at a key wait could see.
  EXPECT_EQ(told, (std::vector<Pace>{Pace::Fast, Pace::Instant, Pace::Normal, Pace::Fast}));

  // A poll that finds only Tab finds no key.
  bed.frontend.typeAhead("\t");
  // The Tab is used up and the pace moves on, yet the caller gets neither the Tab nor a wait for
  // another key.
  EXPECT_EQ(keyboard.pollKey(), std::nullopt);
  EXPECT_EQ(bed.game.pace.pace(), Pace::Instant);
}

TEST(PaceLayer, KeysTypedDuringAPauseWaitInOrderAndTabChangesThePauseItself) {
  TestBed bed;
  // The x before the Tab shows that a Tab is also found behind a key that has to be kept.
  bed.frontend.typeAhead("x");
  bed.frontend.typeAhead("\t");
  bed.frontend.typeAhead("y");
  bed.game.pause(4);
  // Tab came before any time passed: the whole pause went at the fast pace.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 1.0);
  EXPECT_EQ(bed.game.pace.pace(), Pace::Fast);
  Keyboard& keyboard = bed.game.platform.keyboard;
  // Poll and wait draw on the same kept keys, in the order typed; this bed has no scripted keys,
  // so the y can only come from the pause.
  EXPECT_EQ(keyboard.pollKey(), Key("x"));
  EXPECT_EQ(keyboard.waitKey(), Key("y"));
}

TEST(PaceLayer, KeysKeptDuringPausesStopAtTheKeyboardsLimitWithTheBeep) {
  TestBed bed;
  for (size_t i = 0; i < KeyQueue::kLimit; ++i) bed.frontend.typeAhead("k");
  bed.game.pause(1);  // the layer takes every key the front end kept
  // Forgets the sounds so far, so that the comparison below sees only what the one key too many
  // causes.
  bed.frontend.clearSounds();
  bed.frontend.typeAhead("x");
  bed.game.pause(1);
  const std::vector<SoundEvent> beep = {{SoundEvent::Kind::Tone, 800, 0.25}};
  EXPECT_EQ(bed.frontend.sounds(), beep);
  size_t kept = 0;
  Keyboard& keyboard = bed.game.platform.keyboard;
  while (auto key = keyboard.pollKey()) {
    EXPECT_EQ(*key, Key("k"));
    ++kept;
  }
  // The x was dropped: it neither joined the kept keys nor pushed out an older one.
  EXPECT_EQ(kept, KeyQueue::kLimit);
}

TEST(PaceLayer, AWaitThatAnyKeyEndsGivesTheKeyBackNotToTheGame) {
  TestBed bed("z");
  bed.frontend.typeAhead("\t");
  bed.frontend.typeAhead("k");
  std::vector<Key> taken;
  bed.game.keys.addTap([&](const Key& key) { taken.push_back(key); });
  // The Tab changes the pace without ending the wait; the k behind it ends it before any time has
  // passed.
  EXPECT_EQ(bed.game.pace.pauseUntilKey(0.05), Key("k"));
  EXPECT_EQ(bed.game.pace.pace(), Pace::Fast);
  // Nothing is typed now, so the wait runs out: 0.2 seconds at the fast pace are the 0.05 counted
  // below. The scripted z does not end it, as it answers only key waits.
  EXPECT_EQ(bed.game.pace.pauseUntilKey(0.2), std::nullopt);
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 0.05);
  EXPECT_EQ(bed.game.platform.keyboard.waitKey(), Key("z"));
  // The k went to the caller of pauseUntilKey, so the tap, and with it a recording, never saw it.
  EXPECT_EQ(taken, std::vector<Key>{"z"});
}

TEST(PaceLayer, RecordsTheKeysTheGameTakesButNotThoseAPollThrowsAway) {
  TestBed bed("a\tb");
  std::vector<Key> taken;
  bed.game.keys.addTap([&](const Key& key) { taken.push_back(key); });
  Keyboard& keyboard = bed.game.platform.keyboard;
  bed.frontend.typeAhead("q");
  // The game gets the q, but the tap is not told, so a replay, which answers key waits only, does
  // not get a key too many.
  EXPECT_EQ(keyboard.pollKey(), Key("q"));
  keyboard.waitKey();
  keyboard.waitKey();
  EXPECT_EQ(taken, (std::vector<Key>{"a", "b"}));
}

TEST(PaceLayer, AReplayAnswersTheKeyWaitsUntilItRunsOutThenThePlayerDoes) {
  TestBed bed("p");
  ReplaySource replay(bed.game.pace, {"r", keys::kEnter}, 0.5);
  bed.game.keys.addSource(replay);
  int ends = 0;
  replay.onEnd([&] { ++ends; });
  EXPECT_TRUE(replay.playing());
  Keyboard& keyboard = bed.game.platform.keyboard;
  // The player's keys do not reach the game while the recording plays: one hurries the
  // replay on, Tab changes its pace.
  bed.frontend.typeAhead("x");
  EXPECT_EQ(keyboard.pollKey(), std::nullopt);
  bed.frontend.typeAhead("y");
  EXPECT_EQ(keyboard.waitKey(), Key("r"));
  // The y cut the half second before the r to nothing.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 0.0);
  bed.frontend.typeAhead("\t");
  EXPECT_EQ(keyboard.waitKey(), keys::kEnter);
  // After the Tab the half second lasts a quarter, 0.125. It is not cut to 0, so the earlier x and
  // y hurry no later key.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 0.125);
  EXPECT_FALSE(replay.playing());
  // The end is told once, as the last recorded key is taken, before the player's p is asked for.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(keyboard.waitKey(), Key("p"));

  // At a faster pace a message to read stands no longer than the recording's next key waits.
  TestBed fast;
  fast.game.pace.setPace(Pace::Fast);
  ReplaySource fastReplay(fast.game.pace, {"r"}, 0.5);
  fast.game.keys.addSource(fastReplay);
  fast.game.hold(4);
  // The recorded r counts like a typed key: it ends the hold of 4 seconds at once.
  EXPECT_DOUBLE_EQ(fast.frontend.elapsedSeconds(), 0.0);
}

TEST(PaceNames, CommandLineNamesAndTitleWords) {
  EXPECT_EQ(paceNamed("normal"), Pace::Normal);
  EXPECT_EQ(paceNamed("fast"), Pace::Fast);
  EXPECT_EQ(paceNamed("instant"), Pace::Instant);
  // The words shown in the title are no names for the command line, and an unknown or empty name
  // gives no pace instead of a default.
  EXPECT_EQ(paceNamed("schnell"), std::nullopt);
  EXPECT_EQ(paceNamed(""), std::nullopt);
  EXPECT_EQ(paceWord(Pace::Normal), "normal");
  EXPECT_EQ(paceWord(Pace::Fast), "schnell");
  EXPECT_EQ(paceWord(Pace::Instant), "sofort");
}

}  // namespace
}  // namespace tarvos::testing
