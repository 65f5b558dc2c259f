// window.h: the front end in a desktop window (SDL2) that shows the two screens as the
// PC's colour monitor did, with the PC font, and plays the tones on the sound device.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"
#include "platform/palette.h"
#include "platform/window/window_names.h"

namespace tarvos {

struct WindowOptions {
  int scale = 0;               // whole factor; 0: 2, or less where the desktop is smaller
  bool squarePixels = false;   // false: the 4:3 shape of the monitor
  const Font* font = nullptr;  // the glyphs of the text cells; must outlive the front end
  std::string windowClass;     // the desktop entry's StartupWMClass; "" leaves SDL's
  WindowIcon icon;             // none where empty
};

// Whether the desktop has a display a window could open on.
bool windowDisplayAvailable();

// Opens the window; on failure returns nothing and says why in error.
std::unique_ptr<Frontend> createWindowFrontend(Screens& screens, const WindowOptions& options, std::string& error);

}  // namespace tarvos
