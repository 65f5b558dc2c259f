// platform.h: the facilities the game needs from its machine, one small interface each.
// The game core sees only these; front ends (headless, terminal, window) implement them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screens.h"

namespace tarvos {

// A key as the old keyboard gave it: one code page 437 character, or for cursor and
// function keys two characters, a zero and the scan code.
using Key = std::string;

namespace keys {
inline const Key kEnter = "\r";
inline const Key kBackspace = "\b";
inline const Key kEscape = "\x1b";
inline const Key kUp = std::string("\0H", 2);
inline const Key kDown = std::string("\0P", 2);
inline const Key kLeft = std::string("\0K", 2);
inline const Key kRight = std::string("\0M", 2);
}  // namespace keys

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // A key typed ahead, taken from the buffer, or nothing; never blocks.
  virtual std::optional<Key> pollKey() = 0;
  // Shows the screen and blocks until a key is typed (or takes one typed ahead).
  virtual Key waitKey() = 0;
  // For a screen that waits for something else and meanwhile offers a few keys: a key typed
  // ahead or now that `offered` takes, or nothing; never blocks. Keys typed that it does not
  // take were typed at nothing. A player types such a key when he reads the offer; a key
  // script types its next key here only when it is one of those offered.
  virtual std::optional<Key> pollOfferedKey(const std::function<bool(const Key&)>& offered) {
    while (std::optional<Key> key = pollKey()) {
      if (offered(*key)) return key;
    }
    return std::nullopt;
  }
};

struct DateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 12;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  // Shows the screen and blocks for the given time; keys typed meanwhile stay buffered.
  virtual void pause(double seconds) = 0;
  // The same, but it ends as soon as a key waits in the buffer (the key stays there).
  // Returns the seconds that were left then, or 0 when the whole time passed. A clock that
  // does not see the keyboard waits the whole time.
  virtual double pauseUntilKeyTyped(double seconds) {
    pause(seconds);
    return 0;
  }
};

// The tone generator: sounds are played strictly in the order given, never overlapping.
// Whether a call returns at once or after the sound is the front end's affair.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual void tone(double frequencyHz, double durationSeconds) = 0;
  virtual void rest(double durationSeconds) = 0;
  // The standard beep: 800 Hz for a quarter of a second.
  virtual void beep() { tone(800.0, 0.25); }
};

// One call to the tone generator, as a recording front end keeps it and the synthesizer plays it.
struct SoundEvent {
  enum class Kind { Tone, Rest } kind = Kind::Tone;
  double frequencyHz = 0;
  double seconds = 0;
  friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

// Files in the current directory, read and written whole.
class Files {
 public:
  virtual ~Files() = default;
  // The plain files whose names end in "." + extension, matched without regard to case,
  // sorted.
  virtual std::vector<std::string> list(std::string_view extension) = 0;
  virtual std::optional<uint64_t> freeBytes() = 0;
  struct ReadResult {
    bool ok = false;
    std::string data;
    std::string error;  // why it failed, for the player
  };
  // Finds the file without regard to case.
  virtual ReadResult read(std::string_view name) = 0;
  // Replaces the file only once the new content is written whole; returns an error text or "".
  virtual std::string write(std::string_view name, std::string_view data) = 0;
  // Writes a file under a name that no file has (in any case), never replacing one, also
  // not one another program writes at the same moment. Failed comes with the reason.
  enum class NewFile { Written, NameTaken, Failed };
  virtual NewFile writeNew(std::string_view name, std::string_view data, std::string& reason) {
    reason.clear();
    if (read(name).ok) return NewFile::NameTaken;
    reason = write(name, data);
    return reason.empty() ? NewFile::Written : NewFile::Failed;
  }
};

// What a game context holds of its machine.
struct Platform {
  Screens& screens;
  Keyboard& keyboard;
  Clock& clock;
  Sound& sound;
  Files& files;
};

}  // namespace tarvos
