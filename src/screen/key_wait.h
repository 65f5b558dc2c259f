// key_wait.h: the "- taste -" wait for any key, and the framed title at the top of screens.
#pragma once

#include "state/game.h"

namespace tarvos {

// Discards one key typed ahead, shows "- taste -" at line 24, column 69, waits for a key and
// erases the prompt; leaves the colour light grey on black.
void waitForKey(Game& game);

// Waits for the key j or n, passing over any other; true for j. Where Esc takes a question
// back, it counts as n.
enum class EscapeMeans { Nothing, No };
bool waitForYesOrNo(Game& game, EscapeMeans escape = EscapeMeans::Nothing);

// Players reach for the arrow keys first: where a board screen moves by the number pad's
// 8, 2, 4 and 6 (up, down, left, right), an arrow key gives that digit. Every other key is
// given as it is.
Key withArrowsAsDigits(const Key& key);

// The three-line title box, red on brown, from the cursor; then light grey on black.
void drawTitleBox(Game& game);

}  // namespace tarvos
