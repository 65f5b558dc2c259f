// headless.h: the in-memory front end for tests and scripted runs. Keys come from a script
// and are typed only when the program blocks for one, or offers it while it waits for
// something else; waits move a virtual clock that
// starts at 12:00:00 on 01-01-2000; sounds are recorded; screens can be dumped to files.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontend.h"
#include "platform/key_queue.h"
#include "platform/key_script.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace tarvos {

// The text screen as a dump: 25 lines of 80 UTF-8 characters, "--", 25 lines of the
// attribute bytes as 160 hexadecimal digits.
std::string textDump(const TextScreen& screen);

// "tone 800.00 0.2500" or "rest 0.0312".
std::string soundLogLine(const SoundEvent& event);

class HeadlessFrontend final : public Frontend {
 public:
  // It owns the sound log's FILE*: a copy would close it a second time.
  HeadlessFrontend(const HeadlessFrontend&) = delete;
  HeadlessFrontend& operator=(const HeadlessFrontend&) = delete;

  struct Options {
    std::vector<Key> script;
    std::string dumpDirectory;  // empty: no dumps
    std::string soundLogPath;   // empty: no log file
    const Font* font = nullptr; // glyphs for the PNG dumps
  };

  HeadlessFrontend(Screens& screens, Options options);
  ~HeadlessFrontend() override;

  // Keyboard
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  // The script's next key, where it is one of those offered, is typed as the player reads
  // the offer: the screen is dumped first, as at a key wait.
  std::optional<Key> pollOfferedKey(const std::function<bool(const Key&)>& offered) override;
  // Clock
  DateTime now() override;
  void pause(double seconds) override;
  double pauseUntilKeyTyped(double seconds) override;
  // Sound
  void tone(double frequencyHz, double durationSeconds) override;
  void rest(double durationSeconds) override;

  // The run is over, however it ended: the screen it ends on is the final dump, and the
  // sound log is closed. What could not be written is kept in recordFailure().
  void shutdown() override;
  // Why the final dump or the end of the sound log could not be written; empty when all was.
  const std::string& recordFailure() const { return recordFailure_; }

  // Puts keys into the buffer as if typed ahead, while the program was busy.
  void typeAhead(const Key& key) { buffer_.push(key); }
  void appendScript(const std::vector<Key>& keys) { script_.insert(script_.end(), keys.begin(), keys.end()); }
  size_t keysLeft() const { return script_.size(); }
  double elapsedSeconds() const { return elapsedSeconds_; }
  const std::vector<SoundEvent>& sounds() const { return sounds_; }
  void clearSounds() { sounds_.clear(); }
  // Called whenever the program blocks for a key, before the key is typed.
  void onBlock(std::function<void()> hook) { onBlock_ = std::move(hook); }
  // Called whenever the program pauses a second or more with the screen shown, as a player
  // would read it then.
  void onPause(std::function<void()> hook) { onPause_ = std::move(hook); }
  // Writes the screen now shown as the next numbered dump (or as "final"); a dump that
  // cannot be written whole ends the run (ProgramEnd with status 1).
  void dump(bool final = false);
  int dumpsWritten() const { return dumpCount_; }
  // False when a sound log was asked for and its file could not be opened.
  bool soundLogOpen() const { return options_.soundLogPath.empty() || soundLog_ != nullptr; }

 private:
  Screens& screens_;
  std::deque<Key> script_;
  KeyQueue buffer_{*this};
  Options options_;
  double elapsedSeconds_ = 0;
  std::vector<SoundEvent> sounds_;
  std::function<void()> onBlock_;
  std::function<void()> onPause_;
  int dumpCount_ = 0;
  FILE* soundLog_ = nullptr;
  std::string recordFailure_;

  // Records the sound, and logs it; a log line that cannot be written ends the run.
  void logSound(const SoundEvent& event);
};

}  // namespace tarvos
