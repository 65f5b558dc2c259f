// key_wait.h: the "- taste -" wait for any key, and the framed title at the top of screens.
#pragma once

#include "state/game.h"

namespace tarvos {

// Discards one key typed ahead, shows "- taste -" at line 24, column 69, waits for a key and
// erases the prompt; leaves the colour light grey on black.
void waitForKey(Game& game);

// Waits for the key j or n, passing over any other; true for j.
bool waitForYesOrNo(Game& game);

// The three-line title box, red on brown, from the cursor; then light grey on black.
void drawTitleBox(Game& game);

}  // namespace tarvos
