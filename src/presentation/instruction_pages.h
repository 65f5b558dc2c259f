// instruction_pages.h: the texts of the eleven instruction pages, line by line with their colours.
#pragma once

#include <string_view>
#include <vector>

#include "platform/colours.h"

namespace tarvos {

// A piece of a line in one colour; the text is UTF-8 source text, turned into code page 437
// when it is printed.
struct TextSpan {
  TextSpan(std::string_view text, int foregroundColour = kLightGrey, int backgroundColour = kBlack)
      : utf8(text), foreground(foregroundColour), background(backgroundColour) {}
  // So that a bare literal in a page reads as a line of light grey text.
  TextSpan(const char* text, int foregroundColour = kLightGrey, int backgroundColour = kBlack)
      : TextSpan(std::string_view(text), foregroundColour, backgroundColour) {}
  std::string_view utf8;
  int foreground = 7;
  int background = 0;
};

// One screen line: its pieces one after the other, then the line end. No pieces: an empty line.
using TextLine = std::vector<TextSpan>;
// The lines of a page from line 5 on, below the title box and its empty line.
using TextPage = std::vector<TextLine>;

inline constexpr int kInstructionPageCount = 11;

// The pages in the order they are read.
const std::vector<TextPage>& instructionPages();

}  // namespace tarvos
