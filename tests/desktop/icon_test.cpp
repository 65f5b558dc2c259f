// The icon: the red crown in the monitor's shape, whole and centred at every size.
#include "desktop/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace tarvos {
namespace {

struct Extent {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Extent drawnExtent(const IndexedPicture& icon, int size) {
  Extent extent;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (icon[y * size + x] == 0) continue;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
      extent.top = std::min(extent.top, y);
      extent.bottom = std::max(extent.bottom, y);
    }
  }
  return extent;
}

TEST(CrownIcon, TheWholeCrownCentredInTheMonitorsShapeAtEverySize) {
  for (const int size : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const IndexedPicture icon = crownIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size * size));
    const std::set<uint8_t> colours(icon.begin(), icon.end());
    EXPECT_EQ(colours, (std::set<uint8_t>{0, 4, 8, 12}));  // black, band, dome, outline

    const Extent extent = drawnExtent(icon, size);
    const int width = extent.right - extent.left + 1;
    const int height = extent.bottom - extent.top + 1;
    // 43 × 26 pixels of the screen, each 480/350 as tall as wide: about 43 × 36.
    EXPECT_NEAR(static_cast<double>(height) / width, 26 * 480.0 / 350.0 / 43, 0.05);
    EXPECT_GE(extent.left, size / 16 - 1);
    EXPECT_LE(extent.right, size - size / 16);
    EXPECT_LE(std::abs(extent.left - (size - 1 - extent.right)), 1);
    EXPECT_LE(std::abs(extent.top - (size - 1 - extent.bottom)), 1);
    // The band's bottom edge stays one closed outline, also where the icon is smaller than
    // the crown on the screen.
    for (int x = extent.left; x <= extent.right; ++x) EXPECT_EQ(icon[extent.bottom * size + x], 12) << "x " << x;
  }
}

TEST(CrownIcon, WritesOnePngPerSizeInTheIconThemeLayout) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvos-icons-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  ASSERT_EQ(writeIcons(folder.string(), "crown", {32, 256}), "");
  for (const char* size : {"32", "256"}) {
    std::ifstream png(folder / (std::string(size) + "x" + size) / "apps" / "crown.png", std::ios::binary);
    std::string header(24, '\0');
    png.read(header.data(), 24);
    ASSERT_TRUE(png) << size;
    EXPECT_EQ(header.substr(1, 3), "PNG");
    // The width and height of the IHDR chunk, big-endian.
    const int width = (static_cast<uint8_t>(header[18]) << 8) | static_cast<uint8_t>(header[19]);
    const int height = (static_cast<uint8_t>(header[22]) << 8) | static_cast<uint8_t>(header[23]);
    EXPECT_EQ(width, std::atoi(size));
    EXPECT_EQ(height, std::atoi(size));
  }
  // A folder where a file is in the way is an error, not a silent icon missing.
  std::ofstream(folder / "blocked") << "file";
  EXPECT_NE(writeIcons((folder / "blocked").string(), "crown", {32}), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvos
