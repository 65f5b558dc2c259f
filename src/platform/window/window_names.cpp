// window_names.cpp: the window's class, title and icon (apart, as Xlib's names clash with others).
#include "platform/window/window_names.h"

#include <cstdlib>

#if TARVOS_WINDOW_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace tarvos {

void nameWindowClass(const std::string& windowClass) {
  // SDL takes the class from these when its video starts, X11's and Wayland's alike.
  setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
}

void setWindowTitle(SDL_Window* window, const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
#if TARVOS_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  const int length = static_cast<int>(title.size());
  for (const Atom name : {XA_WM_NAME, XA_WM_ICON_NAME, XInternAtom(display, "_NET_WM_NAME", False),
                          XInternAtom(display, "_NET_WM_ICON_NAME", False)}) {
    XChangeProperty(display, info.info.x11.window, name, utf8, 8, PropModeReplace, bytes, length);
  }
  XFlush(display);
#endif
}

void setWindowIcon(SDL_Window* window, const WindowIcon& icon) {
  if (icon.size <= 0 || icon.rgba.size() != static_cast<size_t>(icon.size) * icon.size * 4) return;
  // The bytes in memory order, whatever the machine's byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.size,
                                                            icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace tarvos
