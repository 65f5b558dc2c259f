// world_editor.cpp: the editor steps in their fixed order.
#include "editor/world_editor.h"

#include "editor/army_positions.h"
#include "editor/army_values.h"
#include "editor/landscape_editor.h"
#include "editor/story_editor.h"

namespace tarvos {

void runWorldEditor(Game& game) {
  showEditorIntro(game);
  editLandscape(game);
  enterArmyValues(game);
  positionArmies(game);
  writeStory(game);
  saveWorld(game);
}

}  // namespace tarvos
