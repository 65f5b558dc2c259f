// landscape_editor.h: the first editor screens: the opening screen, then the landscape drawn field by field with keys.
#pragma once

#include "state/game.h"

namespace tarvos {

// The screen that opens the editor and names its steps; returns after a key.
void showEditorIntro(Game& game);

// Shows the empty board with the key help, lets the user paint forests, mountains, cities
// and capitals until "0", and stores the board in TerrainMap.
void editLandscape(Game& game);

}  // namespace tarvos
