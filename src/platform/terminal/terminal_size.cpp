// terminal_size.cpp: the too-small notice.
#include "platform/terminal/terminal_size.h"

#include <algorithm>
#include <sstream>

#include "platform/cp437.h"
#include "platform/screens.h"

namespace tarvos {
namespace {

// Decides whether the window holds the game and lays out the notice for when it does not.
// tooSmallNotice fills in the window's size, has wrap break each paragraph into lines, with
// piecesOf splitting overlong words, and centres the result. Widths count decoded characters, not
// bytes, so "ö" and "×" take one column each.
int widthOf(const std::string& utf8) {
  int width = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    decodeUtf8(utf8, pos);
    ++width;
  }
  return width;
}

// Cuts a word that is longer than the whole line into pieces of the line's width.
std::vector<std::string> piecesOf(const std::string& word, int width) {
  std::vector<std::string> pieces;
  std::string piece;
  int pieceWidth = 0;
  for (size_t pos = 0; pos < word.size();) {
    const size_t start = pos;
    decodeUtf8(word, pos);
    // Checked before the next character is added, so a word of exactly the line's width stays
    // whole; 25 characters at width 10 give pieces of 10, 10 and 5.
    if (pieceWidth == width) {
      pieces.push_back(piece);
      piece.clear();
      pieceWidth = 0;
    }
    piece.append(word, start, pos - start);
    ++pieceWidth;
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

std::vector<std::string> wrap(const std::string& paragraph, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream words(paragraph);
  std::string word;
  while (words >> word) {
    for (const std::string& piece : piecesOf(word, width)) {
      if (line.empty()) {
        line = piece;
      } else if (widthOf(line) + 1 + widthOf(piece) <= width) {
        line += ' ' + piece;
      } else {
        lines.push_back(line);
        line = piece;
      }
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool gameFits(int columns, int lines) { return columns >= kScreenColumns && lines >= kScreenLines; }

std::vector<PlacedText> tooSmallNotice(int columns, int lines, const NoticeTranslation& translate) {
  if (columns < 1 || lines < 1) return {};
  auto shown = [&](const char* german) { return translate ? translate(german) : std::string(german); };
  std::string size = shown(N_("jetzt %s × %s"));
  for (const int value : {columns, lines}) {
    // Each number replaces the first placeholder still left, so columns come before lines; a
    // translation with fewer placeholders simply drops the number.
    const size_t place = size.find("%s");
    if (place != std::string::npos) size.replace(place, 2, std::to_string(value));
  }
  const std::string paragraphs[] = {
      shown(N_("Das Fenster ist zu klein: mindestens 80 × 25 Zeichen")),
      size,
      shown(N_("Bitte das Fenster vergrößern.")),
  };
  std::vector<std::string> wrapped;
  for (const std::string& paragraph : paragraphs) {
    for (std::string& line : wrap(paragraph, columns)) wrapped.push_back(std::move(line));
  }
  // Lines are cut from the end, which also keeps top from going negative.
  if (static_cast<int>(wrapped.size()) > lines) wrapped.resize(lines);
  std::vector<PlacedText> placed;
  const int top = (lines - static_cast<int>(wrapped.size())) / 2;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    const int column = std::max(0, (columns - widthOf(wrapped[i])) / 2);
    placed.push_back({top + static_cast<int>(i), column, wrapped[i]});
  }
  return placed;
}

}  // namespace tarvos
