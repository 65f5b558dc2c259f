// terminal_title.cpp: which terminals take a title, and the sequence that sets it.
#include "platform/terminal/terminal_title.h"

#include <array>

namespace tarvos {

// Recognises title-taking terminals by the start of their type, so "xterm-256color" matches
// "xterm"; "st" alone must match exactly, as a bare prefix would catch unrelated names.
bool terminalTakesTitles(std::string_view terminalType) {
  static constexpr std::array<std::string_view, 12> kFamilies = {
      "xterm", "rxvt", "screen", "tmux", "alacritty", "foot", "kitty", "wezterm", "vte", "gnome", "konsole", "st-"};
  for (std::string_view family : kFamilies) {
    if (terminalType.starts_with(family)) return true;
  }
  return terminalType == "st";
}

std::string titleSequence(std::string_view title) {
  std::string bytes = "\x1b]2;";
  for (const char c : title) {
    const auto byte = static_cast<unsigned char>(c);
    // A control byte could end the sequence early; UTF-8 bytes from 128 up pass.
    if (byte >= 32 && byte != 127) bytes += c;
  }
  bytes += '\x07';
  return bytes;
}

}  // namespace tarvos
