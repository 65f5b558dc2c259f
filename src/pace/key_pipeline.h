// key_pipeline.h: the one path by which every key reaches the game: sources, a tap, filters,
// and the paced clock the game waits on; the game's sounds take it too, so that a source can
// keep them from this machine's ears.
//
// From the front end up to the game:
//
//   front end's keyboard and clock
//     -> PaceLayer: takes Tab (the pace), keeps keys typed during a wait, paces the clock
//     -> sources, asked in the order they were added: a seat's king, a replay; where none
//        has a key, the keyboard (through the pace) answers
//     -> taps: see every key the game takes (the recording)
//     -> filters: may take a key before the game sees it (the editor's Esc, F1 and F2)
//     -> game taps: see only the keys that reach the game past the filters (a king's turn
//        as it goes to another machine)
//     -> the game, whose Platform holds this pipeline as its keyboard, clock and sound.
//
// The game never asks who answers: before a question that a king may answer (a name, the
// orders, the spell, a wait of the war) it tells the pipeline with ask(Question), and the
// sources decide. A source's keys take the same path as the player's.
//
// A new kind of king (a remote one, say) is one more KeySource:
//
//   class RemoteKing final : public KeySource {
//     void ask(const Question& q) override { if (q.side == mySide) fetchAnswer(q); }
//     std::optional<Key> nextKey() override { return nextKeyOfTheAnswer(); }  // nothing: not ours
//     bool answering() const override { return keysOfTheAnswerLeft(); }
//   };
//   game.keys.addSource(remoteKing);
//
// A new filter (an overlay that any key wait may show) is one function; it sees each key
// the game is about to take, and returning true keeps the key from the game. Keys it reads
// itself, through the game's keyboard, take the whole path (sources, taps) but are shown to
// no filter:
//
//   game.keys.addFilter([&game](const Key& key) {
//     if (key != keys::kF1) return false;
//     showHelpUntilAKey(game);  // saves the screen, waits for a key, restores the screen
//     return true;
//   });
//   // or for one screen only: const ScopedKeyFilter help = game.keys.filterWhile(...);
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "pace/pace.h"
#include "platform/platform.h"

namespace tarvos {

// What the game is about to ask at its next key waits.
struct Question {
  enum class Kind {
    KingName,  // a king's name, typed and ended with Enter
    Orders,    // a king's whole orders of the round: the key under his banner, then the letters
    Spell,     // the magician's spell: j or n with Enter, then the cursor and the letter
    WarWait,   // a wait of the war as a whole: the story, a battle report, the save prompt, the end
    WarBegins, // no question: the war's rounds begin, and with them the war's own waits
    TurnEnds,  // no question: the side's name, orders or spell asked last are in
    WarEnds,   // no question: the war is decided; the victory and the analysis follow
  };
  Kind kind;
  int side = 0;  // kRed or kBlue; 0 where the question is not a side's
};

// A source of keys in place of the player's: a seat's king, a replay.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The game is about to ask this; a source that answers it gets its keys ready.
  virtual void ask(const Question&) {}
  // The key for the game's key wait, or nothing: the next source (at last the keyboard) answers.
  virtual std::optional<Key> nextKey() = 0;
  // True while keys of its answer are still to come: the game's pauses and polls are then
  // the source's to handle.
  virtual bool answering() const = 0;
  // A pause of the game while it answers: by default the pace's.
  virtual void pause(PaceLayer& pace, double seconds) { pace.pause(seconds); }
  // A look at the keyboard by the game while it answers: by default the player's key.
  virtual std::optional<Key> pollKey(PaceLayer& pace) { return pace.pollKey(); }
  // A message to read held while it answers: by default the pace's, which at the faster
  // paces does not wait where the source's next key is there already.
  virtual void hold(PaceLayer& pace, double seconds) { pace.hold(seconds, keyWaiting()); }
  // True where its next key is there already.
  virtual bool keyWaiting() const { return false; }
  // True while what the game plays is not for this machine's ears: another machine's king
  // typing his turn, a war caught up in an instant. The war goes on the same; only the
  // tones stay unplayed.
  virtual bool silencing() const { return false; }
};

using KeyFilter = std::function<bool(const Key&)>;
using KeyTap = std::function<void(const Key&)>;

class KeyPipeline;

// A filter that stays in the pipeline for as long as this lives.
class ScopedKeyFilter {
 public:
  ScopedKeyFilter(KeyPipeline& pipeline, int id) : pipeline_(&pipeline), id_(id) {}
  ScopedKeyFilter(const ScopedKeyFilter&) = delete;
  ScopedKeyFilter& operator=(const ScopedKeyFilter&) = delete;
  ~ScopedKeyFilter();

 private:
  KeyPipeline* pipeline_;
  int id_;
};

class KeyPipeline final : public Keyboard, public Clock, public Sound {
 public:
  KeyPipeline(PaceLayer& pace, Sound& sound) : pace_(pace), sound_(sound) {}
  KeyPipeline(const KeyPipeline&) = delete;
  KeyPipeline& operator=(const KeyPipeline&) = delete;

  void addSource(KeySource& source) { sources_.push_back(&source); }
  void removeSource(KeySource& source);
  void addTap(KeyTap tap) { taps_.push_back(std::move(tap)); }
  // Sees only the keys the game takes itself: none that a filter took or read for its own
  // screen.
  void addGameTap(KeyTap tap) { gameTaps_.push_back(std::move(tap)); }
  // Returns the filter's number for removeFilter.
  int addFilter(KeyFilter filter);
  void removeFilter(int id);
  [[nodiscard]] ScopedKeyFilter filterWhile(KeyFilter filter) { return ScopedKeyFilter(*this, addFilter(std::move(filter))); }

  // Tells the sources what the game asks next.
  void ask(const Question& question);

  // A key of the player read from the buffer that is still to be taken at the next key wait,
  // by the taps and the filters as any other (F1 typed while the game was busy); nothing
  // while a source answers the game's waits, which the player's keys do not reach.
  void keepForNextWait(Key key) {
    if (!answeringSource()) kept_ = std::move(key);
  }

  // Keyboard
  std::optional<Key> pollKey() override;
  Key waitKey() override;

  // Clock: the pace's, unless a source is in the middle of its answer.
  DateTime now() override { return pace_.now(); }
  void pause(double seconds) override;
  // A message to read (see PaceLayer::hold).
  void hold(double seconds);

  // Sound: the machine's, unless a source keeps it silent.
  void tone(double frequencyHz, double durationSeconds) override;
  void rest(double durationSeconds) override;
  void beep() override;

 private:
  struct Filter {
    int id;
    KeyFilter take;
  };
  KeySource* answeringSource() const;
  Key nextKey();
  bool filtered(const Key& key);

  bool silenced() const;

  PaceLayer& pace_;
  Sound& sound_;
  std::vector<KeySource*> sources_;
  std::vector<KeyTap> taps_;
  std::vector<KeyTap> gameTaps_;
  std::vector<Filter> filters_;
  int nextFilterId_ = 1;
  // A filter runs: the keys it reads are not shown to the filters.
  bool filtering_ = false;
  std::optional<Key> kept_;
};

// A recording played at the game's key waits in place of the player's keys: each screen
// stands a paced while, which any key of the player cuts short. While it plays, the
// player's keys only switch the pace and hurry it on; then the keyboard is theirs again.
class ReplaySource final : public KeySource {
 public:
  ReplaySource(PaceLayer& pace, std::vector<Key> keys, double secondsPerKey)
      : pace_(pace), keys_(keys.begin(), keys.end()), secondsPerKey_(secondsPerKey) {}
  // Told when the last recorded key is played, so that the title can say so.
  void onEnd(std::function<void()> watcher) { endWatcher_ = std::move(watcher); }
  bool playing() const { return !keys_.empty(); }

  // Once the war is decided, each of its last waits stands until the player presses a key,
  // however fast the replay went: the victory and the analysis are what the player came for.
  void ask(const Question& question) override {
    if (question.kind == Question::Kind::WarEnds) warEnded_ = true;
  }
  std::optional<Key> nextKey() override;
  bool answering() const override { return playing(); }
  // The game sees no key of the player while a recording plays.
  std::optional<Key> pollKey(PaceLayer& pace) override;
  bool keyWaiting() const override { return playing() && !warEnded_; }

 private:
  PaceLayer& pace_;
  std::deque<Key> keys_;
  double secondsPerKey_;
  bool warEnded_ = false;
  std::function<void()> endWatcher_;
};

}  // namespace tarvos
