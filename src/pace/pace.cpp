// pace.cpp: the pace layer: paced waits, Tab, the keys typed during a wait.
#include "pace/pace.h"

#include <array>

#include "platform/cp437.h"
#include "platform/key_queue.h"

namespace tarvos {
namespace {

struct PaceName {
  Pace pace;
  std::string_view option;
  std::string_view word;
  double share;
};

constexpr std::array<PaceName, 3> kPaces = {{
    {Pace::Normal, "normal", N_("normal"), 1.0},
    {Pace::Fast, "fast", N_("schnell"), 0.25},
    {Pace::Instant, "instant", N_("sofort"), 0.0},
}};

const PaceName& nameOf(Pace pace) { return kPaces[static_cast<size_t>(pace)]; }

}  // namespace

std::optional<Pace> paceNamed(std::string_view name) {
  for (const PaceName& entry : kPaces) {
    if (entry.option == name) return entry.pace;
  }
  return std::nullopt;
}

std::string_view paceOption(Pace pace) { return nameOf(pace).option; }

std::string_view paceWord(Pace pace) { return nameOf(pace).word; }

Pace nextPace(Pace pace) { return kPaces[(static_cast<size_t>(pace) + 1) % kPaces.size()].pace; }

double paceShare(Pace pace) { return nameOf(pace).share; }

void PaceLayer::setPace(Pace pace) {
  pace_ = pace;
  if (paceWatcher_) paceWatcher_(pace_);
}

std::optional<Key> PaceLayer::nextTypedKey() {
  if (auto key = typedAhead_.pop()) return key;
  while (auto key = keyboard_.pollKey()) {
    if (*key != kPaceKey) return key;
    setPace(nextPace(pace_));
  }
  return std::nullopt;
}

std::optional<Key> PaceLayer::pollKey() { return nextTypedKey(); }

Key PaceLayer::waitKey() {
  if (auto key = nextTypedKey()) return std::move(*key);
  for (;;) {
    Key key = keyboard_.waitKey();
    if (key != kPaceKey) return key;
    setPace(nextPace(pace_));
  }
}

void PaceLayer::hold(double seconds, bool keyWaiting) {
  if (pace_ != Pace::Normal && keyWaiting) return;
  wait(seconds, Share::Full, pace_ == Pace::Normal ? End::Time : End::KeyWaits);
}

std::optional<Key> PaceLayer::wait(double seconds, Share share, End end) {
  if (end == End::KeyTaken) {
    if (auto key = nextTypedKey()) return key;
  }
  if (end == End::KeyWaits && !typedAhead_.empty()) return std::nullopt;
  double left = share == Share::Paced ? seconds * paceShare(pace_) : seconds;
  // No time at all: the front end hears the window and the signals at the next key wait,
  // which at the instant pace is never far.
  if (!(left > 0)) return std::nullopt;
  for (;;) {
    const double rest = clock_.pauseUntilKeyTyped(left);
    if (!(rest > 0)) return std::nullopt;
    const double shareBefore = paceShare(pace_);
    std::optional<Key> key = keyboard_.pollKey();
    if (!key) {
      clock_.pause(rest);
      return std::nullopt;
    }
    if (*key == kPaceKey) {
      setPace(nextPace(pace_));
      // What is left of a paced wait goes on at the new pace.
      left = share == Share::Full ? rest : shareBefore > 0 ? rest / shareBefore * paceShare(pace_) : 0;
      if (!(left > 0)) return std::nullopt;
      continue;
    }
    if (end == End::KeyTaken) return key;
    typedAhead_.push(*key);
    if (end == End::KeyWaits) return std::nullopt;
    left = rest;
  }
}

}  // namespace tarvos
