// pace.h: the pace of the war (normal, fast, instant) as a layer between the game and its
// keyboard and clock. The pace only stretches the waits; what happens never depends on it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/key_queue.h"
#include "platform/platform.h"

namespace tarvos {

enum class Pace { Normal, Fast, Instant };

// The key that switches the pace; the old game never reads it.
inline const Key kPaceKey = "\t";

// "normal", "fast" or "instant", as the command line names them.
std::optional<Pace> paceNamed(std::string_view name);
// The pace's name as the command line takes it.
std::string_view paceOption(Pace pace);
// The German word the window's title shows: "normal", "schnell", "sofort".
std::string_view paceWord(Pace pace);
// Normal, fast, instant, and round again.
Pace nextPace(Pace pace);
// The part of a paced wait that is waited: all of it, a quarter, nothing.
double paceShare(Pace pace);

// Sits between the game and the front end's keyboard and clock. Tab is taken out of the key
// stream here and never reaches the game; keys typed during a wait are kept in order for
// the game's next key wait, as the keyboard buffer would keep them.
class PaceLayer final : public Keyboard, public Clock {
 public:
  // A full buffer of keys typed during waits rings the sound's beep.
  PaceLayer(Keyboard& keyboard, Clock& clock, Sound& sound)
      : keyboard_(keyboard), clock_(clock), typedAhead_(sound) {}

  Pace pace() const { return pace_; }
  void setPace(Pace pace);
  // Told of every change of the pace, so that a front end can show it.
  void onPaceChange(std::function<void(Pace)> watcher) { paceWatcher_ = std::move(watcher); }
  // Told of every key the game takes at a key wait, for a recording. Keys that only switch
  // the pace, cut a wait short or are thrown away by a poll are not the game's.
  void onKeyTaken(std::function<void(const Key&)> watcher) { keyWatcher_ = std::move(watcher); }
  // Sees every key the game is about to take at a key wait; a key it returns true for is
  // not given to the game (the editor's Esc). Keys read while it runs are not shown to it.
  void interceptKeys(std::function<bool(const Key&)> interceptor) { interceptor_ = std::move(interceptor); }
  // Plays these keys at the game's key waits in place of the player's, each after a paced
  // wait of the given length that any key of the player cuts short. While they last, the
  // player's keys only switch the pace and hurry the replay on; then the keyboard is theirs.
  void replay(std::vector<Key> keys, double secondsPerKey);
  bool replaying() const { return !replayKeys_.empty(); }

  // Keyboard
  std::optional<Key> pollKey() override;
  Key waitKey() override;

  // Clock: pause() is a wait of the war's pace, a quarter of it at fast, nothing at instant.
  DateTime now() override { return clock_.now(); }
  void pause(double seconds) override { wait(seconds, Share::Paced, End::Time); }
  // A wait for a message to read (and the title picture): its full time, but at fast and
  // instant a key typed meanwhile (or a recording's next key) ends it and stays for the game.
  void hold(double seconds) { wait(seconds, Share::Full, pace_ == Pace::Normal ? End::Time : End::KeyWaits); }
  // A paced wait that any key ends early; the key is given back and not to the game.
  std::optional<Key> pauseUntilKey(double seconds) { return wait(seconds, Share::Paced, End::KeyTaken); }

 private:
  enum class Share { Full, Paced };
  enum class End { Time, KeyWaits, KeyTaken };
  std::optional<Key> wait(double seconds, Share share, End end);
  // The next key typed, Tab already dealt with; typed-ahead keys first.
  std::optional<Key> nextTypedKey();
  // The next key for a key wait: the recording's, one typed ahead, or the front end's.
  Key nextKeyForGame();

  Keyboard& keyboard_;
  Clock& clock_;
  Pace pace_ = Pace::Normal;
  KeyQueue typedAhead_;
  std::deque<Key> replayKeys_;
  double replaySecondsPerKey_ = 0;
  std::function<void(Pace)> paceWatcher_;
  std::function<void(const Key&)> keyWatcher_;
  std::function<bool(const Key&)> interceptor_;
  bool intercepting_ = false;
};

}  // namespace tarvos
