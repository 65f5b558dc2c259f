// cell_writer.cpp: the escape sequences of the cells, colours and cursor moves.
#include "platform/terminal/cell_writer.h"

#include "platform/cp437.h"
#include "platform/palette.h"

namespace tarvos {

void CellWriter::placeAt(int originLine, int originColumn, int terminalColumns) {
  originLine_ = originLine;
  originColumn_ = originColumn;
  terminalColumns_ = terminalColumns;
  // The next put then starts with a full cursor move and both colours, whatever was set before.
  forget();
}

std::string CellWriter::colourParameters(bool background, uint8_t colour) const {
  const std::string kind = background ? "48" : "38";
  if (depth_ == ColourDepth::Direct) {
    // Only the low four bits pick the colour, so 17 gives the same as 1.
    const Rgb rgb = kPalette[colour & 15];
    return kind + ";2;" + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) + ";" + std::to_string(rgb.b);
  }
  // The colours are looked up as a pair, so 7 or 0 stands in for the half not asked for, and only
  // the wanted half is used.
  const TerminalColours colours = terminalColoursOf(background ? 7 : colour, background ? colour : 0, depth_);
  return kind + ";5;" + std::to_string(background ? colours.background : colours.foreground);
}

void CellWriter::setColours(uint8_t foreground, uint8_t background) {
  // An unknown colour is an empty optional, which equals no number, so after forget() it is sent
  // even if the terminal has it already.
  if (foreground_ != foreground) bytes_ += "\x1b[" + colourParameters(false, foreground) + "m";
  if (background_ != background) bytes_ += "\x1b[" + colourParameters(true, background) + "m";
  foreground_ = foreground;
  background_ = background;
}

void CellWriter::moveCursor(int row, int column) {
  const int line = originLine_ + row;
  const int at = originColumn_ + column;
  if (cursorLine_ == line && cursorColumn_ == at) return;
  if (cursorLine_ == line && cursorColumn_ == at + 1) {
    bytes_ += '\b';
  } else {
    bytes_ += "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(at + 1) + "H";
  }
  cursorLine_ = line;
  cursorColumn_ = at;
}

void CellWriter::put(int row, int column, const TerminalCell& cell) {
  moveCursor(row, column);
  // A blank shows only its background: whatever foreground is set will do.
  const uint8_t foreground = cell.foreground != kAnyForeground ? cell.foreground : foreground_.value_or(7);
  setColours(foreground, cell.background);
  appendUtf8(bytes_, cell.glyph);
  // At the terminal's last column the cursor waits to wrap; where it stands is not sure.
  if (++cursorColumn_ >= terminalColumns_) cursorLine_.reset();
}

void CellWriter::clearTerminal() {
  // The colours go out before the erase because many terminals fill cleared cells with the
  // background then set. This reset leaves the terminal's own defaults, which match no palette
  // number, so both are marked unknown to make setColours send them.
  bytes_ += "\x1b[m";
  foreground_.reset();
  background_.reset();
  setColours(7, 0);
  bytes_ += "\x1b[H\x1b[2J";
  cursorLine_ = 0;
  cursorColumn_ = 0;
}

void CellWriter::forget() {
  // cursorColumn_ may keep its old value: moveCursor trusts it only when the line is known.
  cursorLine_.reset();
  foreground_.reset();
  background_.reset();
}

std::string CellWriter::take() {
  std::string bytes;
  // The tracked cursor and colours stay as they are, so these bytes must reach the terminal before
  // those of the next call.
  bytes.swap(bytes_);
  return bytes;
}

}  // namespace tarvos
