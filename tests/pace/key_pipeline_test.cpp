// The key pipeline: a source answers the questions it takes before the keyboard, the tap sees
// every key the game takes, and a filter takes keys before the game; the keys a filter reads
// itself go to no filter, nor to a game tap; a source may keep the game's sounds silent.
#include "pace/key_pipeline.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// A king that answers the orders of one side with the keys given; one that silences keeps
// the game's sounds from the machine while he answers.
class ScriptedKing final : public KeySource {
 public:
  ScriptedKing(int side, std::string keys, bool silences = false)
      : side_(side), keys_(std::move(keys)), silences_(silences) {}
  void ask(const Question& question) override {
    if (question.kind == Question::Kind::Orders && question.side == side_) {
      for (char key : keys_) queue_.push_back(Key(1, key));
    }
  }
  std::optional<Key> nextKey() override {
    if (queue_.empty()) return std::nullopt;
    Key key = queue_.front();
    queue_.pop_front();
    return key;
  }
  bool answering() const override { return !queue_.empty(); }
  bool silencing() const override { return silences_ && !queue_.empty(); }

 private:
  int side_;
  std::string keys_;
  bool silences_;
  std::deque<Key> queue_;
};

TEST(KeyPipeline, ASourceAnswersOnlyTheQuestionsItTakesAndTheTapSeesItsKeysAsThePlayers) {
  TestBed bed("ab");
  ScriptedKing blue(kBlue, "no");
  bed.game.keys.addSource(blue);
  std::vector<Key> taken;
  bed.game.keys.addTap([&](const Key& key) { taken.push_back(key); });
  Keyboard& keyboard = bed.game.platform.keyboard;

  bed.game.ask(Question::Kind::Orders, kRed);
  EXPECT_EQ(keyboard.waitKey(), Key("a"));
  bed.game.ask(Question::Kind::Orders, kBlue);
  // While the king answers, a look at the keyboard is the player's.
  bed.frontend.typeAhead("x");
  EXPECT_EQ(keyboard.pollKey(), Key("x"));
  EXPECT_EQ(keyboard.waitKey(), Key("n"));
  EXPECT_EQ(keyboard.waitKey(), Key("o"));
  EXPECT_EQ(keyboard.waitKey(), Key("b"));
  EXPECT_EQ(taken, (std::vector<Key>{"a", "n", "o", "b"}));

  bed.game.keys.removeSource(blue);
  bed.game.ask(Question::Kind::Orders, kBlue);
  EXPECT_FALSE(blue.answering());
}

TEST(KeyPipeline, AFilterTakesItsKeyAndTheKeysItReadsItselfAreShownToNoFilter) {
  TestBed bed("a\x1b" "q?x" "\x1b" "jb" "\x1b" "c");
  std::vector<Key> taken, seenByHelp, reachedTheGame;
  bed.game.keys.addTap([&](const Key& key) { taken.push_back(key); });
  bed.game.keys.addGameTap([&](const Key& key) { reachedTheGame.push_back(key); });
  Keyboard& keyboard = bed.game.platform.keyboard;
  // Help on "?" at any key wait, until a key closes it.
  bed.game.keys.addFilter([&](const Key& key) {
    seenByHelp.push_back(key);
    if (key != "?") return false;
    keyboard.waitKey();
    return true;
  });
  {
    // Esc asks a question of its own; "j" leaves it, anything else goes back.
    std::vector<Key> answers;
    const ScopedKeyFilter escape = bed.game.keys.filterWhile([&](const Key& key) {
      if (key != keys::kEscape) return false;
      answers.push_back(keyboard.waitKey());
      return true;
    });
    EXPECT_EQ(keyboard.waitKey(), Key("a"));
    // Esc and its answer "q", help and the key that closes it, Esc and its answer "j":
    // the game sees "b" next.
    EXPECT_EQ(keyboard.waitKey(), Key("b"));
    EXPECT_EQ(answers, (std::vector<Key>{"q", "j"}));
  }
  // Out of the editor's scope, Esc is the game's.
  EXPECT_EQ(keyboard.waitKey(), keys::kEscape);
  EXPECT_EQ(keyboard.waitKey(), Key("c"));
  EXPECT_EQ(taken, (std::vector<Key>{"a", "\x1b", "q", "?", "x", "\x1b", "j", "b", "\x1b", "c"}));
  // Help saw every key but those read while a filter ran: the answers to Esc's question
  // and the key that closed the help.
  EXPECT_EQ(seenByHelp, (std::vector<Key>{"a", "\x1b", "?", "\x1b", "b", "\x1b", "c"}));
  // A king's turn as it goes to another machine holds none of the keys the filters had.
  EXPECT_EQ(reachedTheGame, (std::vector<Key>{"a", "b", "\x1b", "c"}));
}

// A king whose turn this machine must not hear: while his keys are played, the game's tones,
// rests and beeps stay unplayed; before and after they sound as ever.
TEST(KeyPipeline, ASilencingSourceKeepsTheGamesSoundsFromTheMachine) {
  ScriptedKing blue(kBlue, "no", true);
  TestBed bed("a");
  bed.game.keys.addSource(blue);
  Sound& sound = bed.game.platform.sound;
  sound.tone(440, 0.5);
  bed.game.ask(Question::Kind::Orders, kBlue);
  sound.beep();
  sound.rest(0.25);
  EXPECT_EQ(bed.game.platform.keyboard.waitKey(), Key("n"));
  sound.tone(100, 1);
  EXPECT_EQ(bed.game.platform.keyboard.waitKey(), Key("o"));
  sound.beep();
  EXPECT_EQ(bed.game.platform.keyboard.waitKey(), Key("a"));
  const std::vector<SoundEvent> heard = {{SoundEvent::Kind::Tone, 440, 0.5}, {SoundEvent::Kind::Tone, 800, 0.25}};
  EXPECT_EQ(bed.frontend.sounds(), heard);
}

// However fast a recording replays, the waits after the war is decided (the victory and the
// analysis) each stand until the player presses a key; a key that hurried the replay on
// before is no such key.
TEST(ReplaySource, TheLastScreensOfADecidedWarWaitForThePlayer) {
  TestBed bed("xy");
  bed.game.pace.setPace(Pace::Instant);
  ReplaySource replay(bed.game.pace, {"a", "b", "c"}, 0.5);
  bed.game.keys.addSource(replay);
  Keyboard& keyboard = bed.game.platform.keyboard;
  EXPECT_EQ(keyboard.waitKey(), Key("a"));
  EXPECT_EQ(bed.frontend.keysLeft(), 2u) << "the war's own screens go by";

  bed.game.ask(Question::Kind::WarEnds);
  bed.frontend.typeAhead("z");
  EXPECT_EQ(keyboard.waitKey(), Key("b"));
  EXPECT_EQ(bed.frontend.keysLeft(), 1u) << "the player's x let the screen go";
  EXPECT_EQ(keyboard.waitKey(), Key("c"));
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_FALSE(replay.playing());
}

}  // namespace
}  // namespace tarvos::testing
