// world_editor.h: menu choice 2, the world editor: landscape, army values, positions, story.
#pragma once

#include "state/game.h"

namespace tarvos {

// Runs the editor steps in order and returns with the screen cleared. Esc at any step asks
// "Editor verlassen ? (j/n)"; "j" leaves the editor at once, writing nothing.
void runWorldEditor(Game& game);

}  // namespace tarvos
