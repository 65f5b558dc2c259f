// palette.cpp: rendering the screens to pictures.
#include "platform/palette.h"

#include <algorithm>

namespace tarvos {
namespace {

// Both screens become one byte per pixel, row after row. For the text screen each cell's attribute
// is split into two colours, blinking is settled, and the glyph's bits then choose between the
// two. The graphics screen already holds pixels and is copied unchanged.
void drawGlyph(IndexedPicture& picture, const Font* font, int row, int column, uint8_t character,
               uint8_t foreground, uint8_t background) {
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t bits = 0;
    if (font) bits = font->row(character, y);
    else if (character != 32 && character != 0 && character != 255) bits = 0xFF;
    // Row 1, column 2, y 3 starts at (14 + 3) * 640 + 16 = 10896.
    uint8_t* line = &picture[(row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth];
    for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? foreground : background;
  }
}

}  // namespace

IndexedPicture renderTextScreen(const TextScreen& screen, const Font* font, bool blinkVisible) {
  IndexedPicture picture(kGraphicsWidth * kGraphicsHeight, 0);
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell cell = screen.cell(row, column);
      const auto background = static_cast<uint8_t>(backgroundOf(cell.attribute));
      auto foreground = static_cast<uint8_t>(foregroundOf(cell.attribute));
      // With both colours equal the glyph vanishes while its cell stays filled.
      if (isBlinking(cell.attribute) && !blinkVisible) foreground = background;
      drawGlyph(picture, font, row, column, cell.character, foreground, background);
    }
  }
  return picture;
}

IndexedPicture renderGraphicsScreen(const GraphicsScreen& screen) {
  return IndexedPicture(screen.pixels().begin(), screen.pixels().end());
}

}  // namespace tarvos
