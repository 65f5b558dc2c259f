// window_keys.h: what a key pressed in the window means to the game, as the PC's keyboard
// would have given it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tarvos {

// Keys that type no text: Enter, Backspace, Escape, Tab, the cursor and editing keys,
// F1 to F11, the keypad (its digits are digits, also without Num Lock), Ctrl with a
// letter. Nothing for keys the PC gave no code for, and for text keys, which come as text.
std::optional<Key> keyOfKeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 modifiers);

// Whether the key types its own character on key down, so that the text event that
// follows it must not type it a second time (the keypad).
bool typesOnKeyDown(SDL_Scancode scancode);

// Typed text as code page 437 keys; characters the PC lacks are dropped.
std::vector<Key> keysOfText(std::string_view utf8);

}  // namespace tarvos
