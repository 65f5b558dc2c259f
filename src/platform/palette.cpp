// palette.cpp: rendering the screens to pictures and writing them as PNG files.
#include "platform/palette.h"

#include <png.h>


namespace tarvos {
namespace {

void drawGlyph(IndexedPicture& picture, const Font* font, int row, int column, uint8_t character,
               uint8_t foreground, uint8_t background) {
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t bits = 0;
    if (font) bits = font->row(character, y);
    else if (character != 32 && character != 0 && character != 255) bits = 0xFF;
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
      const uint8_t background = (cell.attribute >> 4) & 7;
      uint8_t foreground = cell.attribute & 15;
      if ((cell.attribute & 128) && !blinkVisible) foreground = background;
      drawGlyph(picture, font, row, column, cell.character, foreground, background);
    }
  }
  return picture;
}

IndexedPicture renderGraphicsScreen(const GraphicsScreen& screen) {
  return IndexedPicture(screen.pixels().begin(), screen.pixels().end());
}

std::string writePng(const std::string& path, const IndexedPicture& picture, int width, int height) {
  // The pictures have no colours but the 16, so they are written with those as the palette;
  // libpng then packs them four bits a pixel. Its simplified interface reports errors by its
  // return value and removes a file it could not write whole.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = static_cast<png_uint_32>(kPalette.size());
  image.flags = PNG_IMAGE_FLAG_FAST;  // dumps are written often; 16 colours pack well anyway
  std::vector<uint8_t> colourMap;
  for (const Rgb& colour : kPalette) colourMap.insert(colourMap.end(), {colour.r, colour.g, colour.b});
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = picture[i] & 15;
  if (!png_image_write_to_file(&image, path.c_str(), 0, indices.data(), width, colourMap.data())) {
    const std::string reason = image.message;
    png_image_free(&image);
    return "cannot write " + path + ": " + reason;
  }
  return {};
}

}  // namespace tarvos
