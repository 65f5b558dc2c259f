// palette.cpp: rendering the screens to pictures and writing them as PNG files.
#include "platform/palette.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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

IndexedPicture renderGraphicsScreen(const GraphicsScreen& screen, const Font* font) {
  IndexedPicture picture(screen.pixels().begin(), screen.pixels().end());
  for (int row = 0; row < kScreenLines; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      const auto cell = screen.textCell(row, column);
      if (!cell.used) continue;
      // Drawing may have gone over the cell since; only the glyph's own pixels are set.
      for (int y = 0; y < kCellHeight; ++y) {
        uint8_t bits = font ? font->row(cell.character, y) : 0;
        uint8_t* line = &picture[(row * kCellHeight + y) * kGraphicsWidth + column * kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) {
          if (bits & (0x80 >> x)) line[x] = cell.colour;
        }
      }
    }
  }
  return picture;
}

std::string writePng(const std::string& path, const IndexedPicture& picture, int width, int height) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return "cannot create " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return "out of memory";
  }
  // Four bits a pixel with the 16 colours as the palette: the pictures have no others.
  std::vector<uint8_t> rowBytes((static_cast<size_t>(width) + 1) / 2);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 1);  // dumps are written often; 16 colours pack well anyway
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = png_color{kPalette[i].r, kPalette[i].g, kPalette[i].b};
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    std::fill(rowBytes.begin(), rowBytes.end(), 0);
    for (int x = 0; x < width; ++x) {
      const uint8_t colour = picture[static_cast<size_t>(y) * width + x] & 15;
      rowBytes[x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? colour << 4 : colour);
    }
    png_write_row(png, rowBytes.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return {};
}

}  // namespace tarvos
