// shipped_stories.h: the stories of the worlds that come with the game, which the players
// read in their own edition; any other story is shown as its world's maker wrote it.
#pragma once

#include <array>
#include <string>

#include "state/game_state.h"

namespace tarvos {

// Lines 1 to 18 of a story, in UTF-8.
using ShippedStory = std::array<const char*, kStoryLines>;

extern const ShippedStory kFirstWorldStory;
extern const ShippedStory kDuellWorldStory;

// Whether a story (code page 437, line 0 left out) is, line for line, one that came with
// the game. A world whose story the players changed in any line keeps all of it as written.
bool isShippedStory(const std::array<std::string, kStoryLines + 1>& story);

}  // namespace tarvos
