// png_file.cpp: writing pictures as PNG files (libpng); the browser edition has none.
#include "platform/palette.h"

#include <png.h>

#include <vector>

namespace tarvos {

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
