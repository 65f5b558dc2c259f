// screen_text.h: what a text screen shows, as UTF-8, for tests to compare with.
#pragma once

#include <string>

#include "platform/cp437.h"
#include "platform/screens.h"

namespace tarvos::testing {

// The text at line (1..25), from column (1..80), as UTF-8.
inline std::string screenText(const TextScreen& screen, int line, int column, int length) {
  std::string cp;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    cp += static_cast<char>(screen.characterAt(line - 1, c - 1));
  }
  return toUtf8(cp);
}

// The whole line (1..25), without trailing blanks.
inline std::string screenLine(const TextScreen& screen, int line) {
  std::string text = screenText(screen, line, 1, kScreenColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace tarvos::testing
