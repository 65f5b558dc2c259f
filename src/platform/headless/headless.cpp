// headless.cpp: scripted keys, the virtual clock, recorded sound and screen dumps.
#include "platform/headless/headless.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/program_end.h"

namespace tarvos {


std::string textDump(const TextScreen& screen) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      appendUtf8(out, unicodeOf(screen.characterAt(row, column)));
    }
    out += '\n';
  }
  out += "--\n";
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const uint8_t attribute = screen.attributeAt(row, column);
      out += hex[attribute >> 4];
      out += hex[attribute & 15];
    }
    out += '\n';
  }
  return out;
}

std::string soundLogLine(const SoundEvent& event) {
  char line[64];
  if (event.kind == SoundEvent::Kind::Tone) {
    std::snprintf(line, sizeof line, "tone %.2f %.4f", event.frequencyHz, event.seconds);
  } else {
    std::snprintf(line, sizeof line, "rest %.4f", event.seconds);
  }
  return line;
}

HeadlessFrontend::HeadlessFrontend(Screens& screens, Options options)
    : screens_(screens), script_(options.script.begin(), options.script.end()), options_(std::move(options)) {
  if (!options_.soundLogPath.empty()) soundLog_ = std::fopen(options_.soundLogPath.c_str(), "w");
}

HeadlessFrontend::~HeadlessFrontend() {
  if (soundLog_) std::fclose(soundLog_);
}

namespace {

// A dump or a log that cannot be written whole ends the run: a scripted run that seemed to
// go well with half its record missing would be worse than one that stops and says why.
[[noreturn]] void failRecord(const std::string& what, const std::string& reason) {
  throw ProgramEnd{exit_status::kError, "tarvos: cannot write " + what + ": " + reason};
}

void writeWholeFile(const std::string& path, const std::string& data) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) failRecord(path, std::strerror(errno));
  const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size() && std::fflush(file) == 0;
  const int error = errno;
  if (std::fclose(file) != 0 || !written) failRecord(path, std::strerror(written ? errno : error));
}

}  // namespace

void HeadlessFrontend::shutdown() {
  try {
    dump(true);
    if (soundLog_) {
      FILE* log = soundLog_;
      soundLog_ = nullptr;
      if (std::fclose(log) != 0) failRecord("the sound log " + options_.soundLogPath, std::strerror(errno));
    }
  } catch (const ProgramEnd& end) {
    if (recordFailure_.empty()) recordFailure_ = end.message;
  }
}

void HeadlessFrontend::logSound(const SoundEvent& event) {
  sounds_.push_back(event);
  if (!soundLog_) return;
  // Each line goes out at once, so that a full disk is noticed at the sound it cost.
  if (std::fprintf(soundLog_, "%s\n", soundLogLine(event).c_str()) < 0 || std::fflush(soundLog_) != 0) {
    failRecord("the sound log " + options_.soundLogPath, std::strerror(errno));
  }
}

std::optional<Key> HeadlessFrontend::pollKey() { return buffer_.pop(); }

Key HeadlessFrontend::waitKey() {
  if (auto key = pollKey()) return *key;
  if (onBlock_) onBlock_();
  dump();
  if (script_.empty()) {
    throw ProgramEnd{exit_status::kKeysRanOut, "tarvos: the key script ran out while the game waited for a key"};
  }
  Key key = script_.front();
  script_.pop_front();
  return key;
}

std::optional<Key> HeadlessFrontend::pollOfferedKey(const std::function<bool(const Key&)>& offered) {
  if (std::optional<Key> typedAhead = Keyboard::pollOfferedKey(offered)) return typedAhead;
  // Any other script key is for a later key wait, and stays.
  if (script_.empty() || !offered(script_.front())) return std::nullopt;
  dump();
  Key key = script_.front();
  script_.pop_front();
  return key;
}

DateTime HeadlessFrontend::now() {
  // The virtual day starts at 12:00:00 on 01-01-2000 and runs on by the program's waits.
  const long total = 12L * 3600 + static_cast<long>(std::floor(elapsedSeconds_));
  DateTime time;
  time.day = 1 + static_cast<int>(total / 86400);
  time.hour = static_cast<int>(total / 3600 % 24);
  time.minute = static_cast<int>(total / 60 % 60);
  time.second = static_cast<int>(total % 60);
  return time;
}

void HeadlessFrontend::pause(double seconds) {
  if (!(seconds > 0)) return;
  if (seconds >= 1.0) {
    if (onPause_) onPause_();
    dump();
  }
  elapsedSeconds_ += seconds;
}

double HeadlessFrontend::pauseUntilKeyTyped(double seconds) {
  // Script keys are typed only at key waits; only a key typed ahead ends a wait early.
  if (!buffer_.empty()) return seconds > 0 ? seconds : 0;
  pause(seconds);
  return 0;
}

void HeadlessFrontend::tone(double frequencyHz, double durationSeconds) {
  logSound({SoundEvent::Kind::Tone, frequencyHz, durationSeconds});
}

void HeadlessFrontend::rest(double durationSeconds) { logSound({SoundEvent::Kind::Rest, 0, durationSeconds}); }

void HeadlessFrontend::dump(bool final) {
  if (options_.dumpDirectory.empty()) return;
  std::string base;
  if (final) {
    base = options_.dumpDirectory + "/final";
  } else {
    char number[16];
    std::snprintf(number, sizeof number, "/%04d", ++dumpCount_);
    base = options_.dumpDirectory + number;
  }
  std::string pictureError;
  if (screens_.mode() == ScreenMode::Text) {
    writeWholeFile(base + ".txt", textDump(screens_.text));
    // The picture as the window shows it, blinking cells in their visible phase.
    pictureError = writePng(base + ".png", renderTextScreen(screens_.text, options_.font));
  } else {
    pictureError = writePng(base + ".png", renderGraphicsScreen(screens_.graphics));
  }
  if (!pictureError.empty()) failRecord(base + ".png", pictureError);
}

}  // namespace tarvos
