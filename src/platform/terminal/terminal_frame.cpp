// terminal_frame.cpp: the two screens as terminal cells, and the changed-cells update.
#include "platform/terminal/terminal_frame.h"

#include <cmath>

#include "platform/cp437.h"

namespace tarvos {
namespace {

// Turns whichever screen is shown into a grid of terminal cells and passes on only the cells that
// changed. composeFrame asks the mode once per cell and takes the picture from the text or the
// graphics screen; ShownFrame::update then compares the result with its copy of the last frame.
// That comparison works on whole cells, so pictures that look alike must also be equal, which is
// why blanks all pass through blankOn.
constexpr char32_t kFullBlock = U'\u2588';
constexpr char32_t kBrailleBase = U'\u2800';

// The pixel rows of the four dot rows of a braille character over a 14-pixel cell.
constexpr int kDotRowStart[5] = {0, 3, 7, 11, kCellHeight};

// Braille dot bits by dot row (0..3) and dot column (0 left, 1 right).
constexpr uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

TerminalCell blankOn(uint8_t background) { return TerminalCell{U' ', kAnyForeground, background}; }

bool isBlankGlyph(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

}  // namespace

TerminalCell textCellPicture(Cell cell, bool blinkVisible) {
  const auto foreground = static_cast<uint8_t>(foregroundOf(cell.attribute));
  const auto background = static_cast<uint8_t>(backgroundOf(cell.attribute));
  const bool hidden = isBlinking(cell.attribute) && !blinkVisible;
  const char32_t glyph = unicodeOf(cell.character);
  // A character in its own background colour cannot be seen, so it becomes the same blank as a
  // space or a hidden blink phase.
  if (hidden || isBlankGlyph(glyph) || foreground == background) return blankOn(background);
  return TerminalCell{glyph, foreground, background};
}

TerminalCell graphicsCellPicture(const GraphicsScreen& screen, int row, int column) {
  const GraphicsScreen::TextCell text = screen.textCell(row, column);
  if (text.used && text.colour != 0) {
    const char32_t glyph = unicodeOf(text.character);
    if (!isBlankGlyph(glyph)) return TerminalCell{glyph, text.colour, 0};
  }
  int pixelsOf[16] = {};
  uint8_t dots = 0;
  const int left = column * kCellWidth;
  const int top = row * kCellHeight;
  for (int dotRow = 0; dotRow < 4; ++dotRow) {
    for (int y = top + kDotRowStart[dotRow]; y < top + kDotRowStart[dotRow + 1]; ++y) {
      for (int x = left; x < left + kCellWidth; ++x) {
        const uint8_t colour = screen.pixel(x, y) & 15;
        ++pixelsOf[colour];
        // One drawn pixel is enough to set a dot. A pixel 5 across and 8 down lies in dot row 2
        // (rows 7 to 10) and dot column 1, giving bit 0x20.
        if (colour != 0) dots |= kDotBit[dotRow][(x - left) / (kCellWidth / 2)];
      }
    }
  }
  if (dots == 0) return blankOn(0);
  // Colour 0 is background and never competes; on a tie the lower colour number stays.
  uint8_t dominant = 1;
  for (uint8_t colour = 2; colour < 16; ++colour) {
    if (pixelsOf[colour] > pixelsOf[dominant]) dominant = colour;
  }
  // All eight dots can be set while pixels are still empty, so the full block depends on the pixel
  // count, not on the dots.
  if (pixelsOf[0] == 0) return TerminalCell{kFullBlock, dominant, 0};
  return TerminalCell{kBrailleBase + dots, dominant, 0};
}

TerminalFrame composeFrame(const Screens& screens, bool blinkVisible) {
  TerminalFrame frame;
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      frame[row * kScreenColumns + column] = screens.mode() == ScreenMode::Text
                                                 ? textCellPicture(screens.text.cell(row, column), blinkVisible)
                                                 : graphicsCellPicture(screens.graphics, row, column);
    }
  }
  return frame;
}

bool hasVisibleBlinking(const Screens& screens) {
  if (screens.mode() != ScreenMode::Text) return false;
  for (const Cell& cell : screens.text.cells()) {
    // A blinking space looks the same in both phases and does not count.
    if (isBlinking(cell.attribute) && textCellPicture(cell, true) != textCellPicture(cell, false)) return true;
  }
  return false;
}

int ShownFrame::update(const TerminalFrame& next, CellSink& sink) {
  int sent = 0;
  for (int index = 0; index < kFrameCells; ++index) {
    if (known_ && cells_[index] == next[index]) continue;
    sink.put(index / kScreenColumns, index % kScreenColumns, next[index]);
    cells_[index] = next[index];
    ++sent;
  }
  known_ = true;
  return sent;
}

}  // namespace tarvos
