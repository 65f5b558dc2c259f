// terminal_size.h: whether the game fits the window, and the notice when it does not.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvos {

bool gameFits(int columns, int lines);

// A line of the notice and where it stands (0-based) in a window of that size.
struct PlacedText {
  int line = 0;
  int column = 0;
  std::string text;  // UTF-8
  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

// The players' edition of a German text (UTF-8 both); none leaves the text German.
using NoticeTranslation = std::function<std::string(std::string_view german)>;

// The notice shown while the window is too small for the 80 × 25 cells of the game: the
// words wrapped to the width, the block centred, as much of it as the height allows.
std::vector<PlacedText> tooSmallNotice(int columns, int lines, const NoticeTranslation& translate = {});

}  // namespace tarvos
