// window_keys.cpp: SDL key codes and text to the PC's keys.
#include "platform/window/window_keys.h"

#include "platform/cp437.h"

namespace tarvos {
namespace {

// Turns SDL key presses and typed text into the strings the game reads as keys: one character for
// a plain key, or a NUL followed by a scan code for a key without a character. Key presses go
// through keyOfKeyDown, typed text through keysOfText. Keypad characters belong to both paths:
// they are answered on key down, and typesOnKeyDown reads the same table, so a caller can skip the
// text event that follows.
Key extended(char scanCode) { return Key{'\0', scanCode}; }

std::optional<char> keypadCharacter(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_KP_1: return '1';
    case SDL_SCANCODE_KP_2: return '2';
    case SDL_SCANCODE_KP_3: return '3';
    case SDL_SCANCODE_KP_4: return '4';
    case SDL_SCANCODE_KP_5: return '5';
    case SDL_SCANCODE_KP_6: return '6';
    case SDL_SCANCODE_KP_7: return '7';
    case SDL_SCANCODE_KP_8: return '8';
    case SDL_SCANCODE_KP_9: return '9';
    case SDL_SCANCODE_KP_PERIOD: return '.';
    case SDL_SCANCODE_KP_PLUS: return '+';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    default: return std::nullopt;
  }
}

}  // namespace

bool typesOnKeyDown(SDL_Scancode scancode) { return keypadCharacter(scancode).has_value(); }

std::optional<Key> keyOfKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers) {
  if (const auto character = keypadCharacter(scancode)) return Key(1, *character);
  // AltGr can arrive as Ctrl with Alt and then types text, so that pair is left out. The letter's
  // place in the alphabet is the code: Ctrl+C gives 3.
  if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && symbol >= SDLK_a && symbol <= SDLK_z) {
    return Key(1, static_cast<char>(symbol - SDLK_a + 1));
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    // The scan codes run on from 59, the value of ';': F1 gives 59 and F10 gives 68. F11 does not
    // continue the run and has its own case below.
    return extended(static_cast<char>(';' + (scancode - SDL_SCANCODE_F1)));
  }
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return keys::kEnter;
    case SDL_SCANCODE_BACKSPACE: return keys::kBackspace;
    case SDL_SCANCODE_ESCAPE: return keys::kEscape;
    case SDL_SCANCODE_TAB: return Key("\t");
    case SDL_SCANCODE_UP: return keys::kUp;
    case SDL_SCANCODE_DOWN: return keys::kDown;
    case SDL_SCANCODE_LEFT: return keys::kLeft;
    case SDL_SCANCODE_RIGHT: return keys::kRight;
    case SDL_SCANCODE_HOME: return extended('G');
    case SDL_SCANCODE_END: return extended('O');
    case SDL_SCANCODE_PAGEUP: return extended('I');
    case SDL_SCANCODE_PAGEDOWN: return extended('Q');
    case SDL_SCANCODE_INSERT: return extended('R');
    case SDL_SCANCODE_DELETE: return extended('S');
    case SDL_SCANCODE_F11: return extended('\x85');
    default: return std::nullopt;
  }
}

std::vector<Key> keysOfText(std::string_view utf8) {
  std::vector<Key> keys;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t unicode = decodeUtf8(utf8, pos);
    // Control characters are dropped here; Enter, Tab and the like already come from keyOfKeyDown.
    if (unicode < 32 || unicode == 127) continue;
    if (const auto code = cp437Of(unicode)) keys.push_back(Key(1, static_cast<char>(*code)));
  }
  return keys;
}

}  // namespace tarvos
