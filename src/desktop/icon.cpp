// icon.cpp: the crown drawn on the graphics screen, cut out, its surroundings made clear,
// and scaled to the icon sizes or traced into a scalable picture.
#include "desktop/icon.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "presentation/kings_names.h"

namespace tarvos {
namespace {

// The monitor showed 640 × 350 pixels on a 4:3 tube: each pixel is 480/350 times as
// tall as it is wide.
constexpr double kPixelHeight = 480.0 / 350.0;

// The crown cut out of the screen: its colours, with kIconClear for the black around it.
// Black enclosed by the crown stays black.
struct Crown {
  int width = 0;
  int height = 0;
  IndexedPicture pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Crown cutOutCrown() {
  GraphicsScreen screen;
  drawCrown(screen, 110, kLightRed, kDarkRed);
  const IndexedPicture picture = renderGraphicsScreen(screen);
  int left = kGraphicsWidth, top = kGraphicsHeight, right = -1, bottom = -1;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (picture[y * kGraphicsWidth + x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Crown crown;
  crown.width = right - left + 1;
  crown.height = bottom - top + 1;
  crown.pixels.resize(static_cast<size_t>(crown.width) * crown.height);
  for (int y = 0; y < crown.height; ++y) {
    for (int x = 0; x < crown.width; ++x) {
      crown.pixels[static_cast<size_t>(y) * crown.width + x] = picture[(top + y) * kGraphicsWidth + left + x];
    }
  }
  // The black that is reached from the edge without crossing the crown is around it.
  std::vector<std::pair<int, int>> open;
  for (int x = 0; x < crown.width; ++x) open.insert(open.end(), {{x, 0}, {x, crown.height - 1}});
  for (int y = 0; y < crown.height; ++y) open.insert(open.end(), {{0, y}, {crown.width - 1, y}});
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    if (x < 0 || y < 0 || x >= crown.width || y >= crown.height) continue;
    uint8_t& pixel = crown.pixels[static_cast<size_t>(y) * crown.width + x];
    if (pixel != 0) continue;
    pixel = kIconClear;
    open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return crown;
}

// The source pixels that one of count icon pixels covers among sourceCount: one pixel when
// the icon is larger, one or more when it is smaller.
struct Span {
  int first = 0;
  int end = 0;
};
Span spanOf(int index, int count, int sourceCount) {
  const int first = index * sourceCount / count;
  return {first, std::max(first + 1, (index + 1) * sourceCount / count)};
}

std::string writeRgbaPng(const std::string& path, const IndexedPicture& icon, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  const std::vector<uint8_t> pixels = iconRgba(icon);
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    return "cannot write " + path + ": " + reason;
  }
  return {};
}

std::string writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) return "cannot write " + path.string();
  return {};
}

std::string hexColour(uint8_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", kPalette[colour].r, kPalette[colour].g, kPalette[colour].b);
  return text;
}

}  // namespace

IndexedPicture crownIcon(int size) {
  const Crown crown = cutOutCrown();
  // Where the icon is smaller than the crown, each icon pixel takes the highest colour
  // number of the crown it covers: the light outline (12) comes before the dome (8) and the
  // band (4), so the thin outline survives the shrinking. It is clear only where all it
  // covers is.

  // A margin of one sixteenth on every side, as the desktop's own icons keep.
  const double room = size * 14.0 / 16.0;
  const double scale = room / std::max<double>(crown.width, crown.height * kPixelHeight);
  const int width = std::max(1, static_cast<int>(crown.width * scale + 0.5));
  const int height = std::max(1, static_cast<int>(crown.height * kPixelHeight * scale + 0.5));
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;

  IndexedPicture icon(static_cast<size_t>(size) * size, kIconClear);
  for (int y = 0; y < height; ++y) {
    const Span rows = spanOf(y, height, crown.height);
    for (int x = 0; x < width; ++x) {
      const Span columns = spanOf(x, width, crown.width);
      int colour = -1;
      for (int sourceY = rows.first; sourceY < rows.end; ++sourceY) {
        for (int sourceX = columns.first; sourceX < columns.end; ++sourceX) {
          const uint8_t pixel = crown.at(sourceX, sourceY);
          if (pixel != kIconClear) colour = std::max<int>(colour, pixel);
        }
      }
      if (colour >= 0) icon[static_cast<size_t>(top + y) * size + left + x] = static_cast<uint8_t>(colour);
    }
  }
  return icon;
}

std::vector<uint8_t> iconRgba(const IndexedPicture& icon) {
  std::vector<uint8_t> rgba;
  rgba.reserve(icon.size() * 4);
  for (const uint8_t pixel : icon) {
    if (pixel >= kPalette.size()) {
      rgba.insert(rgba.end(), {0, 0, 0, 0});
    } else {
      const Rgb& colour = kPalette[pixel];
      rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    }
  }
  return rgba;
}

std::string crownSvg() {
  const Crown crown = cutOutCrown();
  // The square the crown stands in, with the margin of the pictures.
  const double width = crown.width;
  const double height = crown.height * kPixelHeight;
  const double side = std::max(width, height) * 16.0 / 14.0;
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " << side << ' '
      << side << "\" shape-rendering=\"crispEdges\">\n"
      << "<title>Tarvos-Realm</title>\n"
      << "<g transform=\"translate(" << (side - width) / 2 << ' ' << (side - height) / 2 << ") scale(1 "
      << kPixelHeight << ")\">\n";
  // One rectangle for each run of one colour in a row.
  for (int y = 0; y < crown.height; ++y) {
    for (int x = 0; x < crown.width;) {
      const uint8_t colour = crown.at(x, y);
      int end = x + 1;
      while (end < crown.width && crown.at(end, y) == colour) ++end;
      if (colour != kIconClear) {
        svg << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
            << hexColour(colour) << "\"/>\n";
      }
      x = end;
    }
  }
  svg << "</g>\n</svg>\n";
  return svg.str();
}

std::string writeIcons(const std::string& directory, const std::string& name, const std::vector<int>& sizes) {
  const auto folderFor = [&](const std::string& sizeFolder, std::filesystem::path& folder) {
    folder = std::filesystem::path(directory) / sizeFolder / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? "cannot create " + folder.string() + ": " + error.message() : std::string();
  };
  std::filesystem::path folder;
  for (const int size : sizes) {
    const std::string sizeText = std::to_string(size);
    if (std::string error = folderFor(sizeText + "x" + sizeText, folder); !error.empty()) return error;
    const std::string written = writeRgbaPng((folder / (name + ".png")).string(), crownIcon(size), size);
    if (!written.empty()) return written;
  }
  if (std::string error = folderFor("scalable", folder); !error.empty()) return error;
  return writeText(folder / (name + ".svg"), crownSvg());
}

}  // namespace tarvos
