// terminal_keys.h: what a key read from the terminal means to the game.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tarvos {

struct InputEvent {
  enum class Kind {
    Key,        // a key for the game
    Interrupt,  // Ctrl+C: the player ends the program
    Resize,     // the window changed its size
  };
  Kind kind = Kind::Key;
  Key key;
};

// A key that gives no character the game knows: two characters, so it matches nothing.
inline const Key kUnknownKey = std::string("\0\0", 2);

// Decodes one result of curses' wide-character read: a character (functionKey false, a
// Unicode code point) or a curses key code (functionKey true, KEY_UP and the like).
// Characters become their code page 437 byte, Enter "\r", Backspace "\b"; cursor and
// function keys become a zero and the old keyboard's scan code (F1 "\0;" .. F10 "\0D").
InputEvent decodeInput(bool functionKey, uint32_t value);

}  // namespace tarvos
