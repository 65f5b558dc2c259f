// Keys pressed in the page reach the game as the PC's keyboard gave them, as in the window.
#include <gtest/gtest.h>

#include "platform/web/web_keys.h"

namespace tarvos {
namespace {

Key extended(char code) { return Key{'\0', code}; }

TEST(WebKeys, BrowserKeysGiveThePcCodes) {
  const struct {
    BrowserKey pressed;
    std::optional<Key> expected;
  } cases[] = {
      {{"Enter", "Enter"}, keys::kEnter},
      {{"Enter", "NumpadEnter"}, keys::kEnter},
      {{"Backspace", "Backspace"}, keys::kBackspace},
      {{"Escape", "Escape"}, keys::kEscape},
      {{"Tab", "Tab"}, Key("\t")},
      {{"ArrowUp", "ArrowUp"}, keys::kUp},
      {{"ArrowDown", "ArrowDown"}, keys::kDown},
      {{"ArrowLeft", "ArrowLeft"}, keys::kLeft},
      {{"ArrowRight", "ArrowRight"}, keys::kRight},
      {{"F1", "F1"}, extended(';')},
      {{"F10", "F10"}, extended('D')},
      {{"Home", "Home"}, extended('G')},
      {{"Delete", "Delete"}, extended('S')},
      // Text keys type their code page 437 character, with Shift or AltGr as the layout has it.
      {{"n", "KeyN"}, Key("n")},
      {{"J", "KeyJ"}, Key("J")},
      {{" ", "Space"}, Key(" ")},
      {{"ä", "Quote"}, Key("\x84")},
      {{"ß", "Minus"}, Key("\xE1")},
      {{"@", "KeyQ", true, true}, Key("@")},
      // The keypad types its characters with Num Lock or without.
      {{"7", "Numpad7"}, Key("7")},
      {{"End", "Numpad1"}, Key("1")},
      {{"Delete", "NumpadDecimal"}, Key(".")},
      {{"+", "NumpadAdd"}, Key("+")},
      // Ctrl with a letter gives the control code.
      {{"a", "KeyA", true}, Key("\x01")},
      {{"Z", "KeyZ", true}, Key("\x1a")},
      // Keys the PC had no code for, characters it lacks, dead keys and modifiers give nothing.
      {{"€", "KeyE", true, true}, std::nullopt},
      {{"F11", "F11"}, std::nullopt},
      {{"F13", "F13"}, std::nullopt},
      {{"Fx", "F1"}, std::nullopt},
      {{"Dead", "Equal"}, std::nullopt},
      {{"Shift", "ShiftLeft"}, std::nullopt},
      {{"1", "Digit1", true}, std::nullopt},
      {{"", ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyOfBrowserKey(c.pressed), c.expected) << c.pressed.key << " " << c.pressed.code;
  }
}

}  // namespace
}  // namespace tarvos
