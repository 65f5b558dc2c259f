// screens.cpp: cursor printing and the two screen models.
#include "platform/screens.h"

#include <algorithm>
#include <cstring>

namespace tarvos {

// Printing moves a cursor over either screen: the base class handles position, wrapping and line
// ends, and passes the characters to the cell writing and scrolling that each screen implements.
// The cursor counts from 1 and the cells from 0, so 1 is subtracted at each handover. Column 81 is
// a pending wrap, so a full bottom line scrolls only when something follows it.
void TextSurface::locate(int line, int column) {
  line_ = std::clamp(line, 1, kScreenLines);
  column_ = std::clamp(column, 1, kScreenColumns);
}

void TextSurface::setColour(int foreground, int background) {
  // Values out of range wrap round instead of being clamped: background 9 becomes 1.
  foreground_ = foreground & 31;
  background_ = background & 7;
}

void TextSurface::putCharacter(uint8_t character) {
  if (column_ > kScreenColumns) {
    column_ = 1;
    newLine();
  }
  writeCell(line_ - 1, column_ - 1, character, currentAttribute());
  ++column_;
}

void TextSurface::print(std::string_view text) {
  // As putCharacter one by one, a line's piece at a time.
  while (!text.empty()) {
    if (column_ > kScreenColumns) {
      column_ = 1;
      newLine();
    }
    // From column 79 a text of 5 gives a piece of 2 and leaves column 81; the other 3 start the
    // next line.
    const size_t piece = std::min(text.size(), static_cast<size_t>(kScreenColumns + 1 - column_));
    writeCells(line_ - 1, column_ - 1, text.substr(0, piece), currentAttribute());
    column_ += static_cast<int>(piece);
    text.remove_prefix(piece);
  }
}

void TextSurface::writeCells(int row, int column, std::string_view characters, uint8_t attribute) {
  for (const char c : characters) writeCell(row, column++, static_cast<uint8_t>(c), attribute);
}

void TextSurface::printLine(std::string_view text) {
  print(text);
  // After exactly 80 characters the wrap is still pending, and this line end replaces it, so no
  // empty line appears.
  newLine();
}

void TextSurface::newLine() {
  column_ = 1;
  if (line_ < kScreenLines) {
    ++line_;
  } else {
    scrollUp();
  }
}

void TextSurface::backspace() {
  // A pending wrap at 81 steps back to 80, the last character written. At column 1 nothing
  // happens: the line above is not entered.
  int column = std::min(column_, kScreenColumns + 1) - 1;
  if (column < 1) return;
  column_ = column;
  writeCell(line_ - 1, column_ - 1, ' ', currentAttribute());
}

void TextScreen::restore(const TextScreen& earlier) {
  // Taken before the assignment overwrites the count. Being above both, it differs from whatever a
  // front end last drew: 12 now and 9 earlier give 13.
  const uint64_t revision = std::max(revision_, earlier.revision_) + 1;
  *this = earlier;
  revision_ = revision;
}

void GraphicsScreen::restore(const GraphicsScreen& earlier) {
  const uint64_t revision = std::max(revision_, earlier.revision_) + 1;
  // The font in use now is kept, since the copy may hold an earlier pointer.
  const Font* font = font_;
  *this = earlier;
  revision_ = revision;
  font_ = font;
}

void TextScreen::clear() {
  const Cell blank{32, currentAttribute()};
  cells_.fill(blank);
  ++revision_;
  homeCursor();
}

void TextScreen::setCell(int row, int column, Cell value) {
  if (row < 0 || row >= kScreenLines || column < 0 || column >= kScreenColumns) return;
  cells_[index(row, column)] = value;
  ++revision_;
}

void TextScreen::writeCell(int row, int column, uint8_t character, uint8_t attribute) {
  // Only the cell is skipped; the cursor still advances and line ends still scroll.
  if (row >= firstDroppedRow_) return;
  setCell(row, column, Cell{character, attribute});
}

void TextScreen::writeCells(int row, int column, std::string_view characters, uint8_t attribute) {
  if (row < 0 || row >= kScreenLines || row >= firstDroppedRow_ || column < 0) return;
  const size_t count = std::min(characters.size(), static_cast<size_t>(std::max(0, kScreenColumns - column)));
  // A whole line is built apart from the screen and then copied: the compiler builds a line
  // of fixed length many cells at a time.
  std::array<uint8_t, kScreenColumns> text{};
  std::memcpy(text.data(), characters.data(), count);
  std::array<Cell, kScreenColumns> line;
  for (size_t k = 0; k < line.size(); ++k) line[k] = Cell{text[k], attribute};
  // Only the given characters are copied, so the zeros padding the line never reach the screen.
  std::memcpy(&cells_[index(row, column)], line.data(), count * sizeof(Cell));
  ++revision_;
}

void TextScreen::scrollUp() {
  ++scrolls_;
  std::move(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  // The freed line takes the current colour, so a coloured background shows on it at once.
  std::fill(cells_.end() - kScreenColumns, cells_.end(), Cell{32, currentAttribute()});
  ++revision_;
}

void GraphicsScreen::clear() {
  // Unlike the text screen, this clears to colour 0 whatever the current background, and the pen
  // stays where it was.
  pixels_.fill(0);
  text_.fill(TextCell{});
  ++revision_;
  homeCursor();
}

void GraphicsScreen::writeCell(int row, int column, uint8_t character, uint8_t attribute) {
  const uint8_t colour = static_cast<uint8_t>(foregroundOf(attribute));
  for (int y = 0; y < kCellHeight; ++y) {
    const uint8_t bits = font_ ? font_->row(character, y) : 0;
    // Row and column are not tested here: they must lie in 0..24 and 0..79, as the cursor
    // provides.
    uint8_t* line = &pixels_[static_cast<size_t>(row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? colour : 0;
  }
  text_[row * kScreenColumns + column] = TextCell{character, colour, true};
  ++revision_;
}

void GraphicsScreen::scrollUp() {
  // 25 lines of 14 pixels fill the 350 exactly, so drawn pixels scroll along with the text.
  std::move(pixels_.begin() + kCellHeight * kGraphicsWidth, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - kCellHeight * kGraphicsWidth, pixels_.end(), 0);
  std::move(text_.begin() + kScreenColumns, text_.end(), text_.begin());
  std::fill(text_.end() - kScreenColumns, text_.end(), TextCell{});
  ++revision_;
}

}  // namespace tarvos
