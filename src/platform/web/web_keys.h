// web_keys.h: what a key pressed in the page means to the game, as the PC's keyboard
// would have given it; the same keys as in the window.
#pragma once

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace tarvos {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: "a", "ä", "Enter", "ArrowUp", "F1", "Dead", ...
  std::string_view code;  // KeyboardEvent.code: the key's place, "KeyA", "Numpad1", ...
  bool ctrl = false;
  bool alt = false;
};

// The PC's key for a key pressed in the page: a character of code page 437 for text keys
// (characters the PC lacks give nothing), Enter, Backspace, Escape, Tab, the cursor and
// editing keys, F1 to F10, the keypad's digits also without Num Lock, and Ctrl with a
// letter. Nothing for keys the PC gave no code for.
std::optional<Key> keyOfBrowserKey(const BrowserKey& pressed);

}  // namespace tarvos
