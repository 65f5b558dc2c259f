// The browser edition's built-in font is the window's font, glyph for glyph.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/web/embedded_font.h"

namespace tarvos {
namespace {

TEST(EmbeddedFont, HasEveryGlyphOfTheInstalledPcFont) {
  std::string error;
  const auto installed = PcFont::loadInstalled(error);
  if (!installed) GTEST_SKIP() << error;
  const EmbeddedFont embedded;
  int litRows = 0;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int character = 0; character < 256; ++character) {
    for (int y = 0; y < kCellHeight; ++y) {
      const auto code = static_cast<uint8_t>(character);
      ASSERT_EQ(embedded.row(code, y), installed->row(code, y)) << "character " << character << " row " << y;
      if (embedded.row(code, y) != 0) ++litRows;
    }
  }
  // Two blank fonts would also compare equal, so the rows with pixels are counted.
  EXPECT_GT(litRows, 1000) << "the table holds glyphs, not blanks";
  // Rows just outside 0 to kCellHeight - 1 read as empty.
  EXPECT_EQ(embedded.row('A', -1), 0);
  EXPECT_EQ(embedded.row('A', kCellHeight), 0);
}

}  // namespace
}  // namespace tarvos
