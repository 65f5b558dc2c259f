// window.cpp: the SDL2 window: presenting the screens while the program blocks, blinking,
// the cursor, keys, full screen, screenshots and the end by closing the window.
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/blocking_frontend.h"
#include "platform/key_queue.h"
#include "platform/program_end.h"
#include "platform/real_time.h"
#include "platform/signal_watch.h"
#include "platform/window/desktop_size.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

namespace tarvos {
namespace {

// How often a wait looks for a signal that is to end the game.
constexpr double kSignalLookSeconds = 0.25;
// The cursor underline: the PC drew it on pixel lines 11 and 12 of the 14 of a cell.
constexpr int kCursorTop = 11;
constexpr int kCursorRows = 2;

// What the window shows; a new frame is drawn only when this changes.
struct Frame {
  ScreenFrame screen;
  bool cursorVisible = false;
  int cursorLine = 0;
  int cursorColumn = 0;
  friend bool operator==(const Frame&, const Frame&) = default;
};

class WindowFrontend final : public BlockingFrontend {
 public:
  WindowFrontend(Screens& screens, const WindowOptions& options) : screens_(screens), options_(options) {}
  ~WindowFrontend() override { shutdown(); }
  WindowFrontend(const WindowFrontend&) = delete;
  WindowFrontend& operator=(const WindowFrontend&) = delete;

  bool open(std::string& error);

  void setTitle(const std::string& title) override {
    if (window_) setWindowTitle(window_, title);
  }

  void tone(double frequencyHz, double durationSeconds) override { audio_->tone(frequencyHz, durationSeconds); }
  void rest(double durationSeconds) override { audio_->rest(durationSeconds); }

  void showBeforeTheEnd(double seconds) override {
    present(true);
    SDL_Delay(static_cast<Uint32>(seconds * 1000));
  }

  void shutdown() override {
    // Whatever is still queued stops with the window.
    audio_ = std::make_unique<SilentSound>();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    surface_ = nullptr;
    shown_.reset();
    if (videoStarted_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      // Also what SDL opened for itself on the way (its D-Bus connection).
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    videoStarted_ = false;
    signals_.uninstall();
  }

 private:
  // Shows the screens and handles the window until a key is typed (forKey, or untilKey
  // without the cursor) or the time is up, waking only for events and for the next blink.
  void block(std::optional<double> deadline, bool forKey, bool untilKey) override {
    waitingForKey_ = forKey;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{waitingForKey_};
    for (;;) {
      if ((forKey || untilKey) && !keys_.empty()) return;
      present(false);
      const double now = steadySeconds();
      // SDL's wait for events goes on through a signal, so the wait wakes now and then to
      // look for one: a signal ends the game within a quarter of a second.
      int timeoutMs = millisecondsUntil(kSignalLookSeconds);
      if (blinkMatters()) timeoutMs = std::min(timeoutMs, millisecondsUntil(secondsToBlinkChange(now)));
      if (deadline) {
        if (*deadline <= now) return;
        timeoutMs = std::min(timeoutMs, millisecondsUntil(*deadline - now));
      }
      SDL_Event event;
      const int got = SDL_WaitEventTimeout(&event, timeoutMs);
      if (got) handle(event);
      handlePendingEvents();
    }
  }

  void takeEvents() override { handlePendingEvents(); }

  void handlePendingEvents() {
    endOnSignal();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }

  // SIGINT, SIGTERM or SIGHUP from outside end the game as in the terminal: with the window
  // and the sound shut down on the way out, and the status 128 + the signal.
  void endOnSignal() {
    const SignalWatch::Pending pending = signals_.take();
    if (pending.terminateSignal != 0) throw ProgramEnd{128 + pending.terminateSignal, {}, true};
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        // Closing the window ends the program, as Ctrl+C does in a terminal.
        throw ProgramEnd{exit_status::kNormal, {}, true};
      case SDL_WINDOWEVENT:
        windowEvent(event.window.event);
        break;
      case SDL_KEYDOWN:
        keyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        text(event.text.text);
        break;
      default:
        break;
    }
  }

  void windowEvent(Uint8 what) {
    switch (what) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        present(true);
        break;
      default:
        break;
    }
  }

  void keyDown(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& key = event.keysym;
    suppressedText_.clear();
    if (key.scancode == SDL_SCANCODE_F12) {
      if (!event.repeat) saveScreenshot();
      return;
    }
    if ((key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) && (key.mod & KMOD_ALT)) {
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if ((key.mod & KMOD_CTRL) && key.sym == SDLK_c) throw ProgramEnd{exit_status::kNormal, {}, true};
    if (const auto typed = keyOfKeyDown(key.scancode, key.sym, key.mod)) {
      keys_.push(*typed);
      if (typesOnKeyDown(key.scancode)) suppressedText_ = *typed;
    }
  }

  void text(const char* utf8) {
    std::vector<Key> typed = keysOfText(utf8);
    if (!suppressedText_.empty() && typed.size() == 1 && typed[0] == suppressedText_) typed.clear();
    suppressedText_.clear();
    for (const Key& key : typed) keys_.push(key);
  }

  void toggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    present(true);
  }

  // The screen as the game drew it (blinking cells shown, no cursor), into the current
  // folder under the first free name tarvos-0001.png, tarvos-0002.png, ...
  void saveScreenshot() {
    std::error_code ignored;
    for (int number = 1; number <= 9999; ++number) {
      char name[32];
      std::snprintf(name, sizeof name, "tarvos-%04d.png", number);
      if (std::filesystem::exists(name, ignored)) continue;
      writePng(name, picture(Frame{ScreenFrame{screens_.mode(), 0, true}}));
      return;
    }
  }

  // The cursor shows while the program waits for a key on the text screen: the front end
  // cannot tell a line input from a single key, and either way it tells the player that
  // the game waits for them and where typing goes.
  bool cursorShown() const { return waitingForKey_ && screens_.mode() == ScreenMode::Text; }

  bool blinkMatters() { return screens_.mode() == ScreenMode::Text && (cursorShown() || textHasBlinkingCells(screens_.text)); }

  Frame currentFrame() {
    const bool phaseOn = blinkVisibleAt(steadySeconds());
    Frame frame{screenFrame(screens_, phaseOn)};
    if (frame.screen.mode == ScreenMode::Text && cursorShown() && phaseOn) {
      frame.cursorVisible = true;
      frame.cursorLine = screens_.text.cursorLine();
      frame.cursorColumn = screens_.text.cursorColumn();
    }
    return frame;
  }

  IndexedPicture picture(const Frame& frame) const {
    if (frame.screen.mode == ScreenMode::Graphics) return renderGraphicsScreen(screens_.graphics);
    IndexedPicture result = renderTextScreen(screens_.text, options_.font, frame.screen.blinkVisible);
    if (frame.cursorVisible) {
      // The cursor takes the foreground colour of the cell it stands on, as on the PC.
      const int row = std::clamp(frame.cursorLine - 1, 0, kScreenLines - 1);
      const int column = std::clamp(frame.cursorColumn - 1, 0, kScreenColumns - 1);
      const auto colour = static_cast<uint8_t>(foregroundOf(screens_.text.attributeAt(row, column)));
      for (int y = kCursorTop; y < kCursorTop + kCursorRows; ++y) {
        uint8_t* line = &result[(row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth];
        std::fill_n(line, kCellWidth, colour);
      }
    }
    return result;
  }

  // Draws the frame if it changed, sending the window only the text cells that changed
  // (a blinking cursor is a few hundred pixels, not the whole window); full redraws after
  // window events, which may have lost the window's contents.
  void present(bool full) {
    if (!window_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // The picture always fits the window it is drawn in, even where SDL takes the window
    // for larger than it is (full screen asked for on a desktop without a window manager).
    int width = surface->w;
    int height = surface->h;
    int desktopWidth = 0;
    int desktopHeight = 0;
    if (sizeOnDesktop(window_, desktopWidth, desktopHeight) && desktopWidth > 0 && desktopHeight > 0) {
      width = std::min(width, desktopWidth);
      height = std::min(height, desktopHeight);
    }
    if (surface != surface_ || width != surfaceWidth_ || height != surfaceHeight_) {
      surface_ = surface;
      surfaceWidth_ = width;
      surfaceHeight_ = height;
      layOut();
      full = true;
    }
    const Frame frame = currentFrame();
    if (!full && shown_ && *shown_ == frame) return;
    IndexedPicture next = shown_ && *shown_ == frame ? shownPicture_ : picture(frame);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    if (full || !shown_) {
      SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
      drawPart(next, 0, 0, kGraphicsWidth, kGraphicsHeight);
      if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
      SDL_UpdateWindowSurface(window_);
    } else {
      std::vector<SDL_Rect> changed;
      for (int row = 0; row < kScreenLines; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
          if (!cellDiffers(next, row, column)) {
            ++column;
            continue;
          }
          const int first = column;
          while (column < kScreenColumns && cellDiffers(next, row, column)) ++column;
          const SDL_Rect rect = drawPart(next, first * kCellWidth, row * kCellHeight, column * kCellWidth,
                                         (row + 1) * kCellHeight);
          if (rect.w > 0 && rect.h > 0) changed.push_back(rect);
        }
      }
      if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
      if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
    shownPicture_ = std::move(next);
    shown_ = frame;
  }

  bool cellDiffers(const IndexedPicture& next, int row, int column) const {
    for (int y = row * kCellHeight; y < (row + 1) * kCellHeight; ++y) {
      const size_t at = static_cast<size_t>(y) * kGraphicsWidth + column * kCellWidth;
      if (std::memcmp(&next[at], &shownPicture_[at], kCellWidth) != 0) return true;
    }
    return false;
  }

  // Where each picture column and line begins in the window, for the current size.
  void layOut() {
    const PictureRect rect = fitPicture(surfaceWidth_, surfaceHeight_, options_.squarePixels);
    columnStart_ = pixelStarts(kGraphicsWidth, rect.x, rect.width);
    lineStart_ = pixelStarts(kGraphicsHeight, rect.y, rect.height);
    for (size_t i = 0; i < kPalette.size(); ++i) {
      mapped_[i] = SDL_MapRGB(surface_->format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
    }
  }

  // Scales the picture's pixels x0..x1-1, y0..y1-1 into the window surface; returns the
  // window rectangle it covered.
  SDL_Rect drawPart(const IndexedPicture& source, int x0, int y0, int x1, int y1) {
    const SDL_Rect rect{columnStart_[x0], lineStart_[y0], columnStart_[x1] - columnStart_[x0],
                        lineStart_[y1] - lineStart_[y0]};
    const int bytes = surface_->format->BytesPerPixel;
    auto* pixels = static_cast<uint8_t*>(surface_->pixels);
    for (int y = y0; y < y1; ++y) {
      for (int wy = lineStart_[y]; wy < lineStart_[y + 1]; ++wy) {
        uint8_t* out = pixels + static_cast<long>(wy) * surface_->pitch;
        const uint8_t* in = &source[static_cast<size_t>(y) * kGraphicsWidth];
        for (int x = x0; x < x1; ++x) {
          const Uint32 value = mapped_[in[x] & 15];
          for (int wx = columnStart_[x]; wx < columnStart_[x + 1]; ++wx) {
            if (bytes == 4) {
              std::memcpy(out + wx * 4, &value, 4);
            } else if (bytes == 2) {
              const auto value16 = static_cast<Uint16>(value);
              std::memcpy(out + wx * 2, &value16, 2);
            } else if (bytes == 3) {
              std::memcpy(out + wx * 3, &value, 3);  // little-endian: the low three bytes
            } else {
              out[wx] = static_cast<uint8_t>(value);
            }
          }
        }
      }
    }
    return rect;
  }

  Screens& screens_;
  WindowOptions options_;
  std::unique_ptr<Sound> audio_ = std::make_unique<SilentSound>();
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned by the window
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  bool videoStarted_ = false;
  std::vector<int> columnStart_;
  std::vector<int> lineStart_;
  std::array<Uint32, 16> mapped_{};
  std::optional<Frame> shown_;
  IndexedPicture shownPicture_;
  SignalWatch signals_;
  Key suppressedText_;
  bool waitingForKey_ = false;
};

bool WindowFrontend::open(std::string& error) {
  if (!options_.font) {
    error = "the window needs the PC font";
    return false;
  }
  if (!windowDisplayAvailable()) {
    error = "there is no desktop to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return false;
  }
  // A game that waits for the players' next move must not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The window's own pixels, drawn here: no graphics driver to start for a few small
  // updates a second.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL would turn SIGINT and SIGTERM into a quit event, indistinguishable from closing the
  // window, and leave SIGHUP to kill the program outright; the game watches them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!signals_.install(error)) return false;
  if (!options_.windowClass.empty()) nameWindowClass(options_.windowClass);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Where no desktop answers on DISPLAY, SDL settles for a window that nobody sees; the
  // players would sit before an empty terminal. Only someone who asks for such a driver by
  // SDL_VIDEODRIVER gets one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
    error = "cannot open a window: no desktop answers (DISPLAY or WAYLAND_DISPLAY is set, but nothing is there)";
    shutdown();
    return false;
  }
  SDL_Rect usable{0, 0, 1 << 14, 1 << 14};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1 << 14, 1 << 14};
  const int scale = startScale(options_.scale, usable.w, usable.h, options_.squarePixels);
  window_ = SDL_CreateWindow("Tarvos-Realm", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kGraphicsWidth * scale,
                             pictureHeight(options_.squarePixels) * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    shutdown();
    return false;
  }
  setWindowIcon(window_, options_.icon);
  if (!SDL_GetWindowSurface(window_)) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    shutdown();
    return false;
  }
  // Mouse movements would only wake the waiting program for nothing.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  audio_ = openAudioOutput();
  present(true);
  return true;
}

}  // namespace

bool windowDisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Frontend> createWindowFrontend(Screens& screens, const WindowOptions& options, std::string& error) {
  auto frontend = std::make_unique<WindowFrontend>(screens, options);
  if (!frontend->open(error)) return nullptr;
  return frontend;
}

}  // namespace tarvos
