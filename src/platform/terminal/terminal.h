// terminal.h: the front end for a text terminal (ncursesw).
#pragma once

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace tarvos {

// Opens the terminal for the game; on failure returns nothing and says why in error.
std::unique_ptr<Frontend> createTerminalFrontend(Screens& screens, std::string& error);

}  // namespace tarvos
