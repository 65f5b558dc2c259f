// window_driver.cpp: plays the game's window as a player at an X display would: finds the
// window, types keys into it, grabs what it shows, and compares pictures.
//
//   tarvos_window_driver wait TITLE SECONDS         waits until the window is on the screen
//                                                   (TITLE: the start of the window's title)
//   tarvos_window_driver type TITLE TEXT            types the characters (\r is Enter)
//   tarvos_window_driver key TITLE KEYSYM...        presses keys by X name (F12, Return, KP_5);
//                                                   Alt_L+Return holds Alt_L around Return
//   tarvos_window_driver grab TITLE FILE.png        saves what the window shows
//   tarvos_window_driver resize TITLE WIDTH HEIGHT  moves the window to the top left and resizes it
//   tarvos_window_driver close TITLE                asks the window to close, as a title bar's
//                                                   close button does
//   tarvos_window_driver id TITLE                   prints the window's X id (for xprop -id)
//   tarvos_window_driver size FILE.png              prints the picture's width and height
//   tarvos_window_driver same FILE.png FILE.png     the two pictures are equal, pixel for pixel
//   tarvos_window_driver shown GRAB.png SCREEN.png [square]
//       the grab shows the 640 x 350 screen picture, scaled by a whole factor (in the 4:3
//       shape unless square) and centred on black; a text cursor underline may differ
//
// Exit status 0 when it worked or matched, 1 when not (with the reason on stderr).
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

int fail(const std::string& message) {
  std::fprintf(stderr, "window_driver: %s\n", message.c_str());
  return 1;
}

bool readPng(const std::string& path, RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return false;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = (uint32_t{bytes[i * 3]} << 16) | (uint32_t{bytes[i * 3 + 1]} << 8) | bytes[i * 3 + 2];
  }
  return true;
}

bool writePng(const std::string& path, const RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    bytes[i * 3] = static_cast<uint8_t>(picture.pixels[i] >> 16);
    bytes[i * 3 + 1] = static_cast<uint8_t>(picture.pixels[i] >> 8);
    bytes[i * 3 + 2] = static_cast<uint8_t>(picture.pixels[i]);
  }
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

Window findWindow(Display* display, Window parent, const std::string& title) {
  // The window's name is UTF-8 (UTF8_STRING), which XFetchName does not return.
  XTextProperty name{};
  if (XGetTextProperty(display, parent, &name, XA_WM_NAME) && name.value) {
    // The title goes on with the pace ("Tarvos-Realm — schnell"): its start names the window.
    const bool match = name.format == 8 &&
                       std::string_view(reinterpret_cast<const char*>(name.value), name.nitems).starts_with(title);
    XFree(name.value);
    XWindowAttributes attributes;
    if (match && XGetWindowAttributes(display, parent, &attributes) && attributes.map_state == IsViewable) {
      return parent;
    }
  }
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
  if (children) XFree(children);
  return found;
}

// A window may go away while keys are sent to it (Ctrl+C ends the game before the keys are
// released); such errors are not the driver's failure.
int ignoreGoneWindows(Display*, XErrorEvent* error) {
  if (error->error_code != BadWindow) std::fprintf(stderr, "window_driver: X error %d\n", error->error_code);
  return 0;
}

struct Connection {
  Connection() { XSetErrorHandler(&ignoreGoneWindows); }
  Display* display = XOpenDisplay(nullptr);
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

Window windowOrNothing(Display* display, const std::string& title) {
  return findWindow(display, DefaultRootWindow(display), title);
}

unsigned long eventTime = 1000;

// Sends one key event; Shift is added where the keyboard map needs it for the keysym.
bool sendKey(Display* display, Window window, KeySym symbol, bool press, unsigned heldState) {
  const KeyCode code = XKeysymToKeycode(display, symbol);
  if (code == 0) return false;
  unsigned state = heldState;
  if (XkbKeycodeToKeysym(display, code, 0, 0) != symbol && XkbKeycodeToKeysym(display, code, 0, 1) == symbol) {
    state |= ShiftMask;
  }
  XEvent event{};
  event.xkey.type = press ? KeyPress : KeyRelease;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.subwindow = None;
  event.xkey.time = eventTime;
  eventTime += 20;
  event.xkey.x = event.xkey.y = 1;
  event.xkey.x_root = event.xkey.y_root = 1;
  event.xkey.state = state;
  event.xkey.keycode = code;
  event.xkey.same_screen = True;
  XSendEvent(display, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  return true;
}

unsigned modifierMask(KeySym symbol) {
  switch (symbol) {
    case XK_Shift_L:
    case XK_Shift_R: return ShiftMask;
    case XK_Control_L:
    case XK_Control_R: return ControlMask;
    case XK_Alt_L:
    case XK_Alt_R: return Mod1Mask;
    default: return 0;
  }
}

// Presses the keys of a chord in order and releases them in reverse: the last is the
// key, those before it are held.
bool pressChord(Display* display, Window window, const std::vector<KeySym>& chord) {
  unsigned held = 0;
  for (const KeySym symbol : chord) {
    if (!sendKey(display, window, symbol, true, held)) return false;
    held |= modifierMask(symbol);
  }
  for (auto it = chord.rbegin(); it != chord.rend(); ++it) {
    // As X reports it, the state of an event is the one before it.
    if (!sendKey(display, window, *it, false, held)) return false;
    held &= ~modifierMask(*it);
  }
  return true;
}

KeySym symbolOfCharacter(char c) {
  if (c == '\r' || c == '\n') return XK_Return;
  if (c == '\b') return XK_BackSpace;
  if (c == ' ') return XK_space;
  // Printable Latin-1 characters have keysyms equal to their codes.
  return static_cast<unsigned char>(c);
}

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 'b' ? '\b' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

int focusAndSend(Display* display, const std::string& title, const std::vector<std::vector<KeySym>>& chords) {
  const Window window = windowOrNothing(display, title);
  if (!window) return fail("no window named '" + title + "'");
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (const auto& chord : chords) {
    if (!pressChord(display, window, chord)) return fail("the keyboard lacks a key of a chord");
  }
  XSync(display, False);
  return 0;
}

int grab(Display* display, const std::string& title, const std::string& path) {
  const Window window = windowOrNothing(display, title);
  if (!window) return fail("no window named '" + title + "'");
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return fail("cannot read the window's pixels");
  RgbPicture picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<uint32_t>(value * 255 / top);
  };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      picture.pixels[static_cast<size_t>(y) * picture.width + x] = (channel(pixel, image->red_mask) << 16) |
                                                                    (channel(pixel, image->green_mask) << 8) |
                                                                    channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  if (!writePng(path, picture)) return fail("cannot write " + path);
  return 0;
}

int close(Display* display, const std::string& title) {
  const Window window = windowOrNothing(display, title);
  if (!window) return fail("no window named '" + title + "'");
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int same(const std::string& first, const std::string& second) {
  RgbPicture a;
  RgbPicture b;
  if (!readPng(first, a)) return fail("cannot read " + first);
  if (!readPng(second, b)) return fail("cannot read " + second);
  if (a.width != b.width || a.height != b.height) {
    return fail(first + " and " + second + " differ in size");
  }
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.at(x, y) != b.at(x, y)) {
        return fail(first + " and " + second + " differ first at x " + std::to_string(x) + ", y " + std::to_string(y));
      }
    }
  }
  return 0;
}

// Undoes the window's scaling: every screen pixel is looked up at the middle of the block
// it covers in the grab. The picture is the largest whole multiple of 640 x 480 (or 640 x
// 350 with square pixels) that fits, centred; the rest of the window is black.
int shown(const std::string& grabPath, const std::string& screenPath, bool square) {
  RgbPicture grabbed;
  RgbPicture screen;
  if (!readPng(grabPath, grabbed)) return fail("cannot read " + grabPath);
  if (!readPng(screenPath, screen)) return fail("cannot read " + screenPath);
  if (screen.width != 640 || screen.height != 350) return fail(screenPath + " is not 640 x 350");
  const int shapeHeight = square ? 350 : 480;
  const int factor = std::min(grabbed.width / 640, grabbed.height / shapeHeight);
  if (factor < 1) return fail("the window is smaller than the picture");
  const int width = 640 * factor;
  const int height = shapeHeight * factor;
  const int left = (grabbed.width - width) / 2;
  const int top = (grabbed.height - height) / 2;
  for (int y = 0; y < grabbed.height; ++y) {
    for (int x = 0; x < grabbed.width; ++x) {
      const bool inside = x >= left && x < left + width && y >= top && y < top + height;
      if (!inside && grabbed.at(x, y) != 0) {
        return fail("the border is not black at x " + std::to_string(x) + ", y " + std::to_string(y));
      }
    }
  }
  // Differences allowed only on the cursor lines of one text cell.
  std::set<std::pair<int, int>> differingCells;
  bool onlyCursorLines = true;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int gx = left + (2 * x + 1) * width / 1280;
      const int gy = top + (2 * y + 1) * height / 700;
      if (grabbed.at(gx, gy) == screen.at(x, y)) continue;
      differingCells.insert({y / 14, x / 8});
      if (y % 14 != 11 && y % 14 != 12) onlyCursorLines = false;
    }
  }
  if (differingCells.empty()) return 0;
  if (differingCells.size() == 1 && onlyCursorLines) {
    std::printf("the cursor stands at line %d, column %d\n", differingCells.begin()->first + 1,
                differingCells.begin()->second + 1);
    return 0;
  }
  return fail("the window shows another picture: " + std::to_string(differingCells.size()) +
              " text cells differ, the first at line " + std::to_string(differingCells.begin()->first + 1) +
              ", column " + std::to_string(differingCells.begin()->second + 1));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "same") return same(args[1], args[2]);
  if (args.size() == 2 && args[0] == "size") {
    RgbPicture picture;
    if (!readPng(args[1], picture)) return fail("cannot read " + args[1]);
    std::printf("%d %d\n", picture.width, picture.height);
    return 0;
  }
  if (args.size() >= 3 && args[0] == "shown") return shown(args[1], args[2], args.size() > 3 && args[3] == "square");
  if (args.size() < 2 || (args.size() < 3 && args[0] != "close" && args[0] != "id")) return fail("see the head of window_driver.cpp for the commands");
  Connection connection;
  if (!connection.display) return fail("cannot open the X display");
  Display* display = connection.display;
  const std::string& title = args[1];
  if (args[0] == "wait") {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(args[2].c_str()));
    while (!windowOrNothing(display, title)) {
      if (std::chrono::steady_clock::now() > deadline) return fail("no window named '" + title + "' came up");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  if (args[0] == "type") {
    std::vector<std::vector<KeySym>> chords;
    for (const char c : unescape(args[2])) chords.push_back({symbolOfCharacter(c)});
    return focusAndSend(display, title, chords);
  }
  if (args[0] == "key") {
    std::vector<std::vector<KeySym>> chords;
    for (size_t i = 2; i < args.size(); ++i) {
      std::vector<KeySym> chord;
      size_t from = 0;
      // A lone "+" is the plus key; "Alt_L+Return" is a chord.
      while (from <= args[i].size()) {
        size_t plus = args[i].find('+', from + 1);
        if (plus == std::string::npos) plus = args[i].size();
        const std::string name = args[i].substr(from, plus - from);
        const KeySym symbol = XStringToKeysym(name.c_str());
        if (symbol == NoSymbol) return fail("no keysym named " + name);
        chord.push_back(symbol);
        from = plus + 1;
      }
      chords.push_back(chord);
    }
    return focusAndSend(display, title, chords);
  }
  if (args[0] == "grab") return grab(display, title, args[2]);
  if (args[0] == "close") return close(display, title);
  if (args[0] == "id") {
    const Window window = windowOrNothing(display, title);
    if (!window) return fail("no window named '" + title + "'");
    std::printf("0x%lx\n", window);
    return 0;
  }
  if (args[0] == "resize" && args.size() == 4) {
    const Window window = windowOrNothing(display, title);
    if (!window) return fail("no window named '" + title + "'");
    // At the top left, so that the whole window stays on the screen and can be grabbed.
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(std::atoi(args[2].c_str())),
                  static_cast<unsigned>(std::atoi(args[3].c_str())));
    XSync(display, False);
    return 0;
  }
  return fail("unknown command " + args[0]);
}
