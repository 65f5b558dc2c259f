// web_frontend.cpp: the page's canvas, keys and sound behind the platform interfaces.
#include "platform/web/web_frontend.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/audio/tone_synthesis.h"
#include "platform/blocking_frontend.h"
#include "platform/real_time.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_page.h"

namespace tarvos {
namespace {


// What the canvas shows; it is drawn again only when this changes.
using Frame = ScreenFrame;

class WebFrontend final : public BlockingFrontend {
 public:
  WebFrontend(Screens& screens, const Font& font)
      : screens_(screens), font_(font), sound_(kAudioSampleRate, [](std::span<const int16_t> samples) {
          tarvos_page_play(samples.data(), static_cast<int>(samples.size()), kAudioSampleRate);
        }) {
    rgba_.resize(static_cast<size_t>(kGraphicsWidth) * kGraphicsHeight * 4);
  }

  void setTitle(const std::string& title) override { tarvos_page_title(title.c_str()); }

  // The page keeps showing the game's last screen, also one it did not wait on.
  void shutdown() override {
    present();
    showCursor(false);
  }

  void tone(double frequencyHz, double durationSeconds) override { sound_.tone(frequencyHz, durationSeconds); }
  void rest(double durationSeconds) override { sound_.rest(durationSeconds); }

 private:
  // The keys pressed in the page since the last look, as the PC's keys.
  void takeEvents() override {
    char key[64];
    char code[64];
    for (;;) {
      const int modifiers = tarvos_page_take_key(key, sizeof key, code, sizeof code);
      if (modifiers < 0) return;
      if (const auto typed = keyOfBrowserKey(BrowserKey{key, code, (modifiers & 1) != 0, (modifiers & 2) != 0})) {
        keys_.push(*typed);
      }
    }
  }

  // Shows the screens and gives the page back until a key is typed (forKey, or untilKey
  // without the cursor) or the time is up (deadline in seconds of the steady clock), waking
  // only for keys and for the next blink.
  void block(std::optional<double> deadline, bool forKey, bool untilKey) override {
    if (forKey) tarvos_page_waiting(1, ++keyWaits_);
    for (;;) {
      takeEvents();
      if ((forKey || untilKey) && !keys_.empty()) break;
      present();
      if (forKey) showCursor(true);
      const double now = steadySeconds();
      int timeoutMs = -1;  // a key wait without blinking cells sleeps until a key comes
      if (blinkMatters()) timeoutMs = millisecondsUntil(secondsToBlinkChange(now));
      if (deadline) {
        if (*deadline <= now) break;
        const int leftMs = millisecondsUntil(*deadline - now);
        timeoutMs = timeoutMs < 0 ? leftMs : std::min(timeoutMs, leftMs);
      }
      tarvos_page_wait(timeoutMs);
    }
    if (forKey) {
      showCursor(false);
      tarvos_page_waiting(0, keyWaits_);
    }
  }

  bool blinkMatters() { return screens_.mode() == ScreenMode::Text && textHasBlinkingCells(screens_.text); }

  // The cursor shows while the game waits for a key on the text screen, as in the window.
  // The page blinks it above the canvas by itself, so that a waiting game neither wakes
  // for it nor draws the canvas again.
  void showCursor(bool shown) {
    if (!shown || screens_.mode() != ScreenMode::Text) {
      tarvos_page_cursor(-1, -1, 0);
      return;
    }
    const int row = std::clamp(screens_.text.cursorLine() - 1, 0, kScreenLines - 1);
    const int column = std::clamp(screens_.text.cursorColumn() - 1, 0, kScreenColumns - 1);
    // It takes the foreground colour of the cell it stands on, as on the PC.
    const Rgb& colour = kPalette[foregroundOf(screens_.text.attributeAt(row, column))];
    tarvos_page_cursor(column, row, colour.r << 16 | colour.g << 8 | colour.b);
  }

  Frame currentFrame() { return screenFrame(screens_, blinkVisibleAt(steadySeconds())); }

  // A rectangle of the picture, first to last pixel; empty while right < left.
  struct Area {
    int left = kGraphicsWidth;
    int top = kGraphicsHeight;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left; }
    void add(const Area& other) {
      if (other.empty()) return;
      left = std::min(left, other.left);
      top = std::min(top, other.top);
      right = std::max(right, other.right);
      bottom = std::max(bottom, other.bottom);
    }
  };

  // The screen as the game drew it, in the frame's blink phase.
  IndexedPicture screenPicture(const Frame& frame) const {
    if (frame.mode == ScreenMode::Graphics) return renderGraphicsScreen(screens_.graphics);
    return renderTextScreen(screens_.text, &font_, frame.blinkVisible);
  }

  // The pixels in which two pictures differ (all of them without an old one).
  static Area differences(const IndexedPicture& next, const IndexedPicture* old) {
    if (!old) return Area{0, 0, kGraphicsWidth - 1, kGraphicsHeight - 1};
    Area area;
    for (int y = 0; y < kGraphicsHeight; ++y) {
      const size_t line = static_cast<size_t>(y) * kGraphicsWidth;
      if (std::memcmp(&next[line], &(*old)[line], kGraphicsWidth) == 0) continue;
      for (int x = 0; x < kGraphicsWidth; ++x) {
        if (next[line + x] != (*old)[line + x]) area.add(Area{x, y, x, y});
      }
    }
    return area;
  }

  // Draws the frame if it changed, sending the canvas only the rectangle of changed pixels.
  void present() {
    const Frame frame = currentFrame();
    if (shown_ && *shown_ == frame) return;
    IndexedPicture next = screenPicture(frame);
    const Area changed = differences(next, shown_ ? &picture_ : nullptr);
    picture_ = std::move(next);
    shown_ = frame;
    if (changed.empty()) return;
    for (int y = changed.top; y <= changed.bottom; ++y) {
      for (int x = changed.left; x <= changed.right; ++x) {
        const size_t at = static_cast<size_t>(y) * kGraphicsWidth + x;
        const Rgb& colour = kPalette[picture_[at] & 15];
        uint8_t* out = &rgba_[at * 4];
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
        out[3] = 255;
      }
    }
    tarvos_page_draw(rgba_.data(), changed.left, changed.top, changed.right - changed.left + 1,
                     changed.bottom - changed.top + 1);
  }

  Screens& screens_;
  const Font& font_;
  SynthesizedSound sound_;
  std::vector<uint8_t> rgba_;
  std::optional<Frame> shown_;
  IndexedPicture picture_;  // the screen shown
  int keyWaits_ = 0;
};

}  // namespace

std::unique_ptr<Frontend> createWebFrontend(Screens& screens, const Font& font) {
  return std::make_unique<WebFrontend>(screens, font);
}

}  // namespace tarvos
