// story_editor.h: the last editor screens: the story of the world, its file name and the
// writing of the world file.
#pragma once

#include "state/game.h"

namespace tarvos {

// Asks the 18 story lines of at most 70 characters until the user is content with them.
void writeStory(Game& game);

// Asks the name of the world (at most 8 characters), writes name.tvr and clears the screen.
// A world that cannot be written is not lost: the reason is shown and the name asked again.
void saveWorld(Game& game);

}  // namespace tarvos
