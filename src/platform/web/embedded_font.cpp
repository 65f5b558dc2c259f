// embedded_font.cpp: writing the glyph table as C++ source.
#include "platform/web/embedded_font.h"

#include <cstdio>

namespace tarvos {

// Writes the font as C++ source text, one line of kCellHeight bytes per character, in the order
// EmbeddedFont::row indexes them.
std::string glyphRowsSource(const Font& font) {
  std::string source =
      "// The PC font's glyphs, rasterised from Px_IBM_EGA8.ttf by tarvos_font_data. Generated.\n"
      "#include \"platform/web/embedded_font.h\"\n\n"
      "namespace tarvos {\n\n"
      "const GlyphRows kEmbeddedGlyphRows = {{\n";
  for (int character = 0; character < 256; ++character) {
    source += "   ";
    for (int y = 0; y < kCellHeight; ++y) {
      // Each entry, such as " 0x1f,", takes six characters and the closing zero, so eight bytes
      // suffice.
      char byte[8];
      std::snprintf(byte, sizeof byte, " 0x%02x,", font.row(static_cast<uint8_t>(character), y));
      source += byte;
    }
    source += "\n";
  }
  source += "}};\n\n}  // namespace tarvos\n";
  return source;
}

}  // namespace tarvos
