// pace.h: the pace of the war (normal, fast, instant) as a layer between the game and its
// keyboard and clock. The pace only stretches the waits; what happens never depends on it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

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

// Sits on the front end's keyboard and clock, below the key pipeline (key_pipeline.h). Tab is
// taken out of the key stream here and never reaches the game; keys typed during a wait are
// kept in order for the game's next key wait, as the keyboard buffer would keep them.
class PaceLayer final : public Keyboard, public Clock {
 public:
  // A full buffer of keys typed during waits rings the sound's beep.
  PaceLayer(Keyboard& keyboard, Clock& clock, Sound& sound)
      : keyboard_(keyboard), clock_(clock), typedAhead_(sound) {}

  Pace pace() const { return pace_; }
  void setPace(Pace pace);
  // Told of every change of the pace, so that a front end can show it.
  void onPaceChange(std::function<void(Pace)> watcher) { paceWatcher_ = std::move(watcher); }
  // Keyboard
  std::optional<Key> pollKey() override;
  Key waitKey() override;

  // Clock: pause() is a wait of the war's pace, a quarter of it at fast, nothing at instant.
  DateTime now() override { return clock_.now(); }
  void pause(double seconds) override { wait(seconds, Share::Paced, End::Time); }
  // A wait for a message to read (and the title picture): its full time, but at fast and
  // instant a key typed meanwhile ends it and stays for the game, and where a key waits
  // already (a recording's next one) it does not begin.
  void hold(double seconds, bool keyWaiting = false);
  // A paced wait that any key ends early; the key is given back and not to the game.
  std::optional<Key> pauseUntilKey(double seconds) { return wait(seconds, Share::Paced, End::KeyTaken); }

 private:
  enum class Share { Full, Paced };
  enum class End { Time, KeyWaits, KeyTaken };
  std::optional<Key> wait(double seconds, Share share, End end);
  // The next key typed, Tab already dealt with; typed-ahead keys first.
  std::optional<Key> nextTypedKey();

  Keyboard& keyboard_;
  Clock& clock_;
  Pace pace_ = Pace::Normal;
  KeyQueue typedAhead_;
  std::function<void(Pace)> paceWatcher_;
};

}  // namespace tarvos
