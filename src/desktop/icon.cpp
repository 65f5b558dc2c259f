// icon.cpp: the crown drawn on the graphics screen, cut out and scaled to the icon sizes.
#include "desktop/icon.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "presentation/kings_names.h"

namespace tarvos {
namespace {

// The monitor showed 640 × 350 pixels on a 4:3 tube: each pixel is 480/350 times as
// tall as it is wide.
constexpr double kPixelHeight = 480.0 / 350.0;

struct Box {
  int left = kGraphicsWidth;
  int top = kGraphicsHeight;
  int right = -1;  // inclusive
  int bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The smallest box around every pixel that is not black.
Box drawnBox(const IndexedPicture& picture) {
  Box box;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (picture[y * kGraphicsWidth + x] == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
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

}  // namespace

IndexedPicture crownIcon(int size) {
  GraphicsScreen screen;
  drawCrown(screen, 110, 12, 4);
  const IndexedPicture screenPicture = renderGraphicsScreen(screen);
  const Box box = drawnBox(screenPicture);
  // Where the icon is smaller than the crown, each icon pixel takes the highest colour
  // number it covers: the light outline (12) comes before the dome (8) and the band (4),
  // so the thin outline survives the shrinking.

  // A margin of one sixteenth on every side, as the desktop's own icons keep.
  const double room = size * 14.0 / 16.0;
  const double scale = room / std::max<double>(box.width(), box.height() * kPixelHeight);
  const int width = std::max(1, static_cast<int>(box.width() * scale + 0.5));
  const int height = std::max(1, static_cast<int>(box.height() * kPixelHeight * scale + 0.5));
  const int left = (size - width) / 2;
  const int top = (size - height) / 2;

  IndexedPicture icon(static_cast<size_t>(size) * size, 0);
  for (int y = 0; y < height; ++y) {
    const Span rows = spanOf(y, height, box.height());
    for (int x = 0; x < width; ++x) {
      const Span columns = spanOf(x, width, box.width());
      uint8_t colour = 0;
      for (int sourceY = rows.first; sourceY < rows.end; ++sourceY) {
        for (int sourceX = columns.first; sourceX < columns.end; ++sourceX) {
          colour = std::max(colour, screenPicture[(box.top + sourceY) * kGraphicsWidth + box.left + sourceX]);
        }
      }
      icon[static_cast<size_t>(top + y) * size + left + x] = colour;
    }
  }
  return icon;
}

std::string writeIcons(const std::string& directory, const std::string& name, const std::vector<int>& sizes) {
  for (const int size : sizes) {
    const std::string sizeText = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(directory) / (sizeText + "x" + sizeText) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create " + folder.string() + ": " + error.message();
    const std::string written = writePng((folder / (name + ".png")).string(), crownIcon(size), size, size);
    if (!written.empty()) return written;
  }
  return {};
}

}  // namespace tarvos
