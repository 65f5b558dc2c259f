// desktop_size.h: the size a window really has on the desktop, which SDL may misjudge.
#pragma once

#include <SDL.h>

namespace tarvos {

// Where no window manager runs, a request for full screen is granted by nobody, yet SDL
// takes the window to have the whole display from then on, also after switching back. The
// desktop itself knows the window's size: asked through X11, this gives it; false where it
// cannot be asked (Wayland, a build without X11).
bool sizeOnDesktop(SDL_Window* window, int& width, int& height);

}  // namespace tarvos
