// terminal.cpp: placeholder until the ncurses front end lands.
#include "platform/terminal/terminal.h"

namespace tarvos {

std::unique_ptr<Frontend> createTerminalFrontend(Screens&, std::string& error) {
  error = "the terminal front end is not built yet";
  return nullptr;
}

}  // namespace tarvos
