// icon.h: the game's icon for the desktop's menus, drawn by the game itself.
#pragma once

#include <string>
#include <vector>

#include "platform/palette.h"

namespace tarvos {

// The red king's crown of the names screen on the black monitor, size × size pixels,
// shaped as the old monitor showed it: its pixels were taller than wide, so the crown
// stands higher on the icon than on the 640 × 350 screen.
IndexedPicture crownIcon(int size);

// Writes the icon in each size as DIRECTORY/SIZExSIZE/apps/NAME.png, the desktop's icon
// theme layout; returns an error text or "".
std::string writeIcons(const std::string& directory, const std::string& name, const std::vector<int>& sizes);

}  // namespace tarvos
