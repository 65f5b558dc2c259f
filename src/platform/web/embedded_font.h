// embedded_font.h: the PC font compiled into the program, for the browser edition, which
// reads no font files: the glyphs of Px_IBM_EGA8.ttf, rasterised when the program is built.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/palette.h"

namespace tarvos {

// 14 rows for each of the 256 characters, character by character; bit 7 is the left pixel.
using GlyphRows = std::array<uint8_t, 256 * kCellHeight>;

// Defined in the source that tarvos_font_data writes at build time.
extern const GlyphRows kEmbeddedGlyphRows;

class EmbeddedFont final : public Font {
 public:
  explicit EmbeddedFont(const GlyphRows& rows = kEmbeddedGlyphRows) : rows_(rows) {}
  uint8_t row(uint8_t character, int y) const override {
    if (y < 0 || y >= kCellHeight) return 0;
    return rows_[static_cast<size_t>(character) * kCellHeight + y];
  }

 private:
  const GlyphRows& rows_;
};

// A C++ source that defines kEmbeddedGlyphRows as the glyphs of the font.
std::string glyphRowsSource(const Font& font);

}  // namespace tarvos
