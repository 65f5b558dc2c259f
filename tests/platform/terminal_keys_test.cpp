// Keys read from the terminal as the old keyboard gave them to the game.
#include <gtest/gtest.h>

#define NCURSES_NOMACROS
// Has to be defined before curses.h is included, since the header reads it to decide which
// wide-character declarations it offers.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/terminal/terminal_keys.h"

namespace tarvos {
namespace {

TEST(TerminalKeys, CharactersAndKeysDecodeToTheOldKeyboardCodes) {
  struct Case {
    const char* what;
    // Tells curses key codes from characters, whose numbers overlap: 259 is KEY_UP as a key but
    // the letter U+0103 as a character.
    bool functionKey;
    uint32_t value;
    Key expected;
  };
  // Keys that begin with a zero byte are built with an explicit length of 2; from the bare literal
  // the string would end at that byte and be empty.
  const Case cases[] = {
      {"a", false, 'a', "a"},
      {"digit", false, '3', "3"},
      {"ä", false, 0xE4, "\x84"},
      {"Ö", false, 0xD6, "\x99"},
      {"ß", false, 0xDF, "\xE1"},
      {"Enter as CR", false, '\r', keys::kEnter},
      {"Enter as LF", false, '\n', keys::kEnter},
      {"keypad Enter", true, KEY_ENTER, keys::kEnter},
      {"Backspace as DEL", false, 127, keys::kBackspace},
      {"Backspace as BS", false, 8, keys::kBackspace},
      {"Backspace key", true, KEY_BACKSPACE, keys::kBackspace},
      {"Escape", false, 27, keys::kEscape},
      {"up", true, KEY_UP, keys::kUp},
      {"down", true, KEY_DOWN, keys::kDown},
      {"left", true, KEY_LEFT, keys::kLeft},
      {"right", true, KEY_RIGHT, keys::kRight},
      {"F1", true, static_cast<uint32_t>(KEY_F(1)), std::string("\0;", 2)},
      {"F2", true, static_cast<uint32_t>(KEY_F(2)), std::string("\0<", 2)},
      {"F10", true, static_cast<uint32_t>(KEY_F(10)), std::string("\0D", 2)},
      {"Home", true, KEY_HOME, std::string("\0G", 2)},
      {"Delete", true, KEY_DC, std::string("\0S", 2)},
      {"euro sign", false, 0x20AC, kUnknownKey},
      {"F20", true, static_cast<uint32_t>(KEY_F(20)), kUnknownKey},
      {"mouse", true, KEY_MOUSE, kUnknownKey},
  };
  for (const Case& c : cases) {
    const InputEvent event = decodeInput(c.functionKey, c.value);
    // Unknown input counts as a key press too: the euro sign, F20 and the mouse arrive as
    // kUnknownKey.
    EXPECT_EQ(event.kind, InputEvent::Kind::Key) << c.what;
    EXPECT_EQ(event.key, c.expected) << c.what;
  }
}

// The game's one-character comparisons cannot match a key two bytes long.
TEST(TerminalKeys, KeysWithoutACharacterMatchNoOneCharacterText) {
  for (uint32_t code : {static_cast<uint32_t>(KEY_F(20)), static_cast<uint32_t>(KEY_MOUSE), 0x1F600u}) {
    // Only 0x1F600 goes in as a character; the two curses codes go in as function keys.
    EXPECT_EQ(decodeInput(code != 0x1F600u, code).key.size(), 2u) << code;
  }
}

// Ctrl-C comes as character 3, a resize as a curses key code, yet neither may be reported as
// Kind::Key.
TEST(TerminalKeys, CtrlCEndsAndAResizeIsNoKey) {
  EXPECT_EQ(decodeInput(false, 3).kind, InputEvent::Kind::Interrupt);
  EXPECT_EQ(decodeInput(true, KEY_RESIZE).kind, InputEvent::Kind::Resize);
}

}  // namespace
}  // namespace tarvos
