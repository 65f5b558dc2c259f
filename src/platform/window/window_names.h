// window_names.h: what the desktop reads of the window: its class, its title and its icon.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvos {

// A square picture, 4 bytes a pixel: red, green, blue, alpha.
struct WindowIcon {
  int size = 0;
  std::vector<uint8_t> rgba;
};

// Names the class of the windows SDL will open (X11's WM_CLASS, Wayland's app id), by
// which the desktop finds the window's menu entry; to be called before SDL's video starts.
// A class the player set for SDL in the environment stays.
void nameWindowClass(const std::string& windowClass);

// The title in UTF-8 on every name the desktop reads. SDL writes X11's WM_NAME in the
// locale's encoding, which turns a dash into garbage in the C locale, and may leave the
// newer _NET_WM_NAME as the window was created; so on X11 both are written here too.
void setWindowTitle(SDL_Window* window, const std::string& title);

// The icon of the window's title bar and task bar; nothing for an empty icon.
void setWindowIcon(SDL_Window* window, const WindowIcon& icon);

}  // namespace tarvos
