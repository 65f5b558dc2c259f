// blocking_frontend.h: the keys and waits of the front ends that show the game on a screen
// of their own (the window, the web page): while the game waits they block on their own
// events (keys, redraws, the next blink) until a key comes or the time is up.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/frontend.h"
#include "platform/key_queue.h"
#include "platform/real_time.h"

namespace tarvos {

// What a screen of the front end's own shows of the game; it is drawn again only when this
// changes.
struct ScreenFrame {
  ScreenMode mode = ScreenMode::Text;
  uint64_t revision = 0;
  bool blinkVisible = true;  // only changes while the text screen has blinking cells
  friend bool operator==(const ScreenFrame&, const ScreenFrame&) = default;
};

class BlockingFrontend : public Frontend {
 public:
  std::optional<Key> pollKey() override {
    takeEvents();
    return keys_.pop();
  }

  Key waitKey() override {
    if (auto key = pollKey()) return *key;
    block(std::nullopt, true, false);
    return *keys_.pop();
  }

  DateTime now() override { return localDateTime(); }

  void pause(double seconds) override {
    if (!(seconds > 0)) {
      takeEvents();
      return;
    }
    block(steadySeconds() + std::min(seconds, 86400.0), false, false);
  }

  double pauseUntilKeyTyped(double seconds) override {
    takeEvents();
    if (!(seconds > 0)) return 0;
    const double deadline = steadySeconds() + std::min(seconds, 86400.0);
    // The cursor shows only at the game's own key waits, not here.
    block(deadline, false, true);
    if (keys_.empty()) return 0;
    return std::max(deadline - steadySeconds(), 1e-6);
  }

 protected:
  // Handles the events that have come, keys into keys_; never waits.
  virtual void takeEvents() = 0;
  // Shows the screens and handles events until a key is typed (forKey, with the cursor,
  // or untilKey, without) or the deadline on the steady clock has passed.
  virtual void block(std::optional<double> deadline, bool forKey, bool untilKey) = 0;

  // Whether the text screen has blinking cells, for which a wait wakes at each change of
  // the blink phase; looked at again only when the screen changed.
  bool textHasBlinkingCells(const TextScreen& text) {
    if (blinkRevision_ != text.revision()) {
      blinkRevision_ = text.revision();
      hasBlinkingCells_ = std::any_of(text.cells().begin(), text.cells().end(),
                                      [](const Cell& cell) { return isBlinking(cell.attribute); });
    }
    return hasBlinkingCells_;
  }

  // The screen as it is to be shown now: the current screen, its revision and, where
  // cells blink, the blink phase of this moment.
  ScreenFrame screenFrame(const Screens& screens, bool phaseOn) {
    ScreenFrame frame;
    frame.mode = screens.mode();
    if (frame.mode == ScreenMode::Text) {
      frame.revision = screens.text.revision();
      frame.blinkVisible = textHasBlinkingCells(screens.text) ? phaseOn : true;
    } else {
      frame.revision = screens.graphics.revision();
    }
    return frame;
  }

  // The keys typed ahead; a full queue beeps on this front end's own sound.
  KeyQueue keys_{*this};

 private:
  uint64_t blinkRevision_ = UINT64_MAX;
  bool hasBlinkingCells_ = false;
};

}  // namespace tarvos
