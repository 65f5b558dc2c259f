// world_editor.cpp: the world editor (still to be built).
#include "editor/world_editor.h"

namespace tarvos {

void runWorldEditor(Game& game) { game.text().clear(); }

}  // namespace tarvos
