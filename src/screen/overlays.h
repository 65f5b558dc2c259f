// overlays.h: F1 and F2, at any key wait: the help for the screen at hand and the
// players' options, each shown over the screen and gone without a trace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace tarvos {

// F1 and F2, as the keyboard gives them; the old game never reads them.
inline const Key kHelpKey = std::string("\0;", 2);
inline const Key kOptionsKey = std::string("\0<", 2);

// Shows the keys of the screen at hand (game.helpTopic), Tab with the pace and F2 in a box
// over the screen, waits for any key and puts the screen back as it was, cell for cell.
void showHelp(Game& game);

// Shows the options (game.options) over the screen; 1 to 5 change one each, Enter, Esc or F2
// close them and put the screen back as it was. A change is remembered at once.
void showOptions(Game& game);

// F1 and F2 for a key wait: shows the help or the options and returns true for these keys
// (the game never sees them), false for every other key.
bool takeOverlayKey(Game& game, const Key& key);

// From now on F1 and F2 work at every key wait of the game.
void takeOverlayKeysAtEveryWait(Game& game);

// The lines (code page 437) in a framed box in the middle of the text screen, which is shown
// in place of a picture; the first line is the box's title.
void drawOverlayBox(Game& game, const std::vector<std::string>& lines);

}  // namespace tarvos
