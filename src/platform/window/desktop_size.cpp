// desktop_size.cpp: asking X11 for a window's size (apart, as Xlib's names clash with others).
#include "platform/window/desktop_size.h"

#if TARVOS_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace tarvos {

bool sizeOnDesktop([[maybe_unused]] SDL_Window* window, [[maybe_unused]] int& width,
                   [[maybe_unused]] int& height) {
#if TARVOS_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
  width = attributes.width;
  height = attributes.height;
  return true;
#else
  return false;
#endif
}

}  // namespace tarvos
