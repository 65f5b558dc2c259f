// program_end.h: the one way the program ends from deep inside a game. Whoever decides
// that the program is over throws ProgramEnd; main catches it, the front end restores the
// terminal, and the process exits with the status.
#pragma once

#include <string>

namespace tarvos {

namespace exit_status {
inline constexpr int kNormal = 0;
inline constexpr int kError = 1;
inline constexpr int kBadOptions = 2;
inline constexpr int kKeysRanOut = 3;
}  // namespace exit_status

struct ProgramEnd {
  int status = exit_status::kNormal;
  std::string message;  // UTF-8, printed on stderr after the screen is restored
  // The players or the system ended the program from outside the game (the window closed,
  // Ctrl+C, a signal), not the game's own course.
  bool quit = false;
};

}  // namespace tarvos
