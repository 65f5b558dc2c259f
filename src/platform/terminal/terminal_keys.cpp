// terminal_keys.cpp: curses key codes and characters to the old keyboard's keys.
#include "platform/terminal/terminal_keys.h"

#define NCURSES_NOMACROS
// Translates one curses read into an input event. decodeInput sends key codes through
// functionKeyOf, which builds two-character keys with scanCode, and handles control characters
// before it looks up the rest in code page 437. This macro makes curses.h declare its
// wide-character interface, so it must stand before the include.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/cp437.h"

namespace tarvos {
namespace {

Key scanCode(int code) { return Key{'\0', static_cast<char>(code)}; }

Key functionKeyOf(uint32_t code) {
  switch (code) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME: return scanCode(71);
    case KEY_PPAGE: return scanCode(73);
    case KEY_END: return scanCode(79);
    case KEY_NPAGE: return scanCode(81);
    case KEY_IC: return scanCode(82);
    case KEY_DC: return scanCode(83);
    case KEY_BTAB: return scanCode(15);
    case KEY_ENTER: return keys::kEnter;
    case KEY_BACKSPACE: return keys::kBackspace;
    default: break;
  }
  if (code >= static_cast<uint32_t>(KEY_F(1)) && code <= static_cast<uint32_t>(KEY_F(10))) {
    // F1 gives 59 and F10 gives 68; F11 and F12 do not continue this run and are matched
    // separately below.
    return scanCode(59 + static_cast<int>(code - KEY_F(1)));
  }
  if (code == static_cast<uint32_t>(KEY_F(11))) return scanCode(133);
  if (code == static_cast<uint32_t>(KEY_F(12))) return scanCode(134);
  return kUnknownKey;
}

}  // namespace

InputEvent decodeInput(bool functionKey, uint32_t value) {
  if (functionKey) {
    if (value == static_cast<uint32_t>(KEY_RESIZE)) return {InputEvent::Kind::Resize, {}};
    return {InputEvent::Kind::Key, functionKeyOf(value)};
  }
  switch (value) {
    case 3: return {InputEvent::Kind::Interrupt, {}};
    case '\r':
    case '\n': return {InputEvent::Kind::Key, keys::kEnter};
    // Terminals differ in which of these two codes their backspace key sends.
    case 8:
    case 127: return {InputEvent::Kind::Key, keys::kBackspace};
    default: break;
  }
  const auto code = cp437Of(static_cast<char32_t>(value));
  // A character the old machine cannot show (a euro sign, an emoji) types nothing.
  if (!code) return {InputEvent::Kind::Key, kUnknownKey};
  // The parentheses matter: braces would make a key of two characters, the first with code 1.
  return {InputEvent::Kind::Key, Key(1, static_cast<char>(*code))};
}

}  // namespace tarvos
