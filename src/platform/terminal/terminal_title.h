// terminal_title.h: the title of the terminal's window, set by the escape sequence that
// xterm and the terminals following it understand.
#pragma once

#include <string>
#include <string_view>

namespace tarvos {

// Whether a terminal of this type ($TERM) shows a title set by the program: xterm and its
// kin do; the Linux console, a serial line or "dumb" would print the sequence as garbage.
bool terminalTakesTitles(std::string_view terminalType);

// The bytes that set the title: the title (UTF-8, control characters left out) in an
// operating system command.
std::string titleSequence(std::string_view title);

// The title the terminal had is saved on its title stack before the first title is set,
// and taken back from it when the game ends.
inline constexpr std::string_view kSaveTitle = "\x1b[22;2t";
inline constexpr std::string_view kRestoreTitle = "\x1b[23;2t";

}  // namespace tarvos
