// The graphics screen is one picture: a character replaces its cell when it is written,
// and drawing done afterwards goes over it, as on the graphics card.
#include <gtest/gtest.h>

#include "platform/palette.h"
#include "platform/screens.h"

namespace tarvos {
namespace {

// Every glyph a frame: the top and bottom rows and the two side columns of the cell.
class FrameFont final : public Font {
 public:
  uint8_t row(uint8_t character, int y) const override {
    if (character == ' ') return 0;
    return (y == 0 || y == kCellHeight - 1) ? 0xFF : 0x81;
  }
};

TEST(GraphicsPicture, PrintingAndDrawingHappenInTheOrderTheyAreDone) {
  const FrameFont font;
  GraphicsScreen screen;
  screen.setFont(&font);
  // Something drawn first is covered by the character's whole cell, its glyph on colour 0.
  for (int x = 0; x < kCellWidth; ++x) screen.setPixel(x, 5, 4);
  screen.setColour(kYellow);
  screen.printAt(1, 1, "A");
  EXPECT_EQ(screen.pixel(0, 0), 14);
  EXPECT_EQ(screen.pixel(0, 5), 14);
  EXPECT_EQ(screen.pixel(3, 5), 0) << "the line under the cell is gone";
  // A curve drawn afterwards crosses the character and stays on top of it.
  for (int x = 0; x < 3 * kCellWidth; ++x) screen.setPixel(x, 7, 9);
  const IndexedPicture picture = renderGraphicsScreen(screen);
  for (int x = 0; x < 3 * kCellWidth; ++x) EXPECT_EQ(picture[7 * kGraphicsWidth + x], 9) << x;
  EXPECT_EQ(picture[0], 14);
  EXPECT_EQ(picture[3 * kGraphicsWidth + 3], 0);
  // The character is still known by its cell, for the terminal.
  EXPECT_EQ(screen.textCell(0, 0), (GraphicsScreen::TextCell{'A', 14, true}));
  // Written again, it covers the curve.
  screen.printAt(1, 1, "A");
  EXPECT_EQ(screen.pixel(3, 7), 0);
}

TEST(GraphicsPicture, WithoutAFontACharacterClearsItsCell) {
  GraphicsScreen screen;
  for (int x = 0; x < kCellWidth; ++x) screen.setPixel(x, 3, 4);
  screen.printAt(1, 1, "A");
  EXPECT_EQ(screen.pixel(0, 3), 0);
  EXPECT_TRUE(screen.textCell(0, 0).used);
}

}  // namespace
}  // namespace tarvos
