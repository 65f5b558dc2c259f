// icon.h: the game's icon for the desktop's menus and its window, drawn by the game itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/palette.h"

namespace tarvos {

// The colour number of the icon's pixels around the crown: they are transparent.
inline constexpr uint8_t kIconClear = 16;

// The red king's crown of the names screen, size × size pixels of the 16 colours, with
// kIconClear around it. It is shaped as the old monitor showed it: its pixels were taller
// than wide, so the crown stands higher on the icon than on the 640 × 350 screen.
IndexedPicture crownIcon(int size);

// The icon as 4 bytes a pixel, red, green, blue and alpha, row by row.
std::vector<uint8_t> iconRgba(const IndexedPicture& icon);

// The crown as a scalable picture: each pixel of the screen a rectangle in its colour,
// in the monitor's shape.
std::string crownSvg();

// Writes the icon in each size as DIRECTORY/SIZExSIZE/apps/NAME.png and the scalable one
// as DIRECTORY/scalable/apps/NAME.svg, the desktop's icon theme layout; returns an error
// text or "".
std::string writeIcons(const std::string& directory, const std::string& name, const std::vector<int>& sizes);

}  // namespace tarvos
