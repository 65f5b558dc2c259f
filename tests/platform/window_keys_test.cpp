// Keys pressed in the window reach the game as the PC's keyboard gave them.
#if TARVOS_HAVE_WINDOW
#include <gtest/gtest.h>

#include "platform/window/window_keys.h"

namespace tarvos {
namespace {

Key extended(char code) { return Key{'\0', code}; }

TEST(WindowKeys, KeysWithoutTextGiveThePcCodes) {
  const struct {
    SDL_Scancode scancode;
    SDL_Keycode symbol;
    Uint16 modifiers;
    std::optional<Key> expected;
  } cases[] = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, keys::kEnter},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, keys::kEnter},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, keys::kBackspace},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, keys::kEscape},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, keys::kUp},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, keys::kDown},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, keys::kLeft},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, keys::kRight},
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, extended(';')},
      {SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, extended('?')},
      {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, extended('D')},
      {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, extended('G')},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, extended('S')},
      // The keypad types digits, with Num Lock or without.
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, Key("7")},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, Key("0")},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Key(".")},
      // Ctrl with a letter gives the control code, by the letter on the key.
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, Key("\x01")},
      {SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL, Key("\x1a")},
      // Keys that type text come as text; modifiers alone give nothing.
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, std::nullopt},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, std::nullopt},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, std::nullopt},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyOfKeyDown(c.scancode, c.symbol, c.modifiers), c.expected) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(WindowKeys, OnlyTheKeypadTypesOnKeyDown) {
  EXPECT_TRUE(typesOnKeyDown(SDL_SCANCODE_KP_5));
  EXPECT_TRUE(typesOnKeyDown(SDL_SCANCODE_KP_PLUS));
  EXPECT_FALSE(typesOnKeyDown(SDL_SCANCODE_5));
  EXPECT_FALSE(typesOnKeyDown(SDL_SCANCODE_RETURN));
}

TEST(WindowKeys, TextBecomesCodePage437Keys) {
  const struct {
    const char* utf8;
    std::vector<Key> expected;
  } cases[] = {
      {"n", {"n"}},
      {"J", {"J"}},
      {"ä", {"\x84"}},
      {"Öß", {"\x99", "\xE1"}},
      {"€", {}},    // the PC has no euro sign
      {"\t", {}},   // control characters come as keys, not as text
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOfText(c.utf8), c.expected) << c.utf8;
}

}  // namespace
}  // namespace tarvos
#endif
