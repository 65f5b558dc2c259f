// The icon: the red crown in the monitor's shape, whole and centred at every size.
#include "desktop/icon.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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
      if (icon[y * size + x] == kIconClear) continue;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
      extent.top = std::min(extent.top, y);
      extent.bottom = std::max(extent.bottom, y);
    }
  }
  return extent;
}

TEST(CrownIcon, TheWholeCrownCentredInTheMonitorsShapeAtEverySize) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const IndexedPicture icon = crownIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size * size));
    const std::set<uint8_t> colours(icon.begin(), icon.end());
    // Clear around the crown; band, dome and outline; no black square behind it.
    EXPECT_EQ(colours, (std::set<uint8_t>{4, 8, 12, kIconClear}));
    for (const size_t corner : {size_t{0}, static_cast<size_t>(size - 1), icon.size() - size, icon.size() - 1}) {
      EXPECT_EQ(icon[corner], kIconClear);
    }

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

TEST(CrownIcon, ClearPixelsAreTransparentAndTheCrownsOpaqueInItsColours) {
  const IndexedPicture icon = {kIconClear, 12, 4, 0};
  EXPECT_EQ(iconRgba(icon), (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0x55, 0x55, 255, 0xAA, 0, 0, 255, 0, 0, 0, 255}));
}

// The scalable icon draws the same crown: one rectangle per run of a colour, in the colours
// of the crown alone, within its square.
TEST(CrownIcon, TheScalableIconTracesTheCrownInItsColours) {
  const std::string svg = crownSvg();
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
  std::smatch box;
  ASSERT_TRUE(std::regex_search(svg, box, std::regex("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")));
  EXPECT_EQ(box[1], box[2]);
  const std::regex rect("<rect x=\"([0-9]+)\" y=\"([0-9]+)\" width=\"([0-9]+)\" height=\"1\" fill=\"(#[0-9a-f]{6})\"/>");
  std::set<std::string> fills;
  int rects = 0;
  int right = 0;
  int bottom = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
    ++rects;
    fills.insert((*it)[4]);
    right = std::max(right, std::stoi((*it)[1]) + std::stoi((*it)[3]));
    bottom = std::max(bottom, std::stoi((*it)[2]) + 1);
  }
  EXPECT_EQ(fills, (std::set<std::string>{"#aa0000", "#555555", "#ff5555"}));
  // The crown of the screen is 43 × 26 pixels; every row of it has rectangles.
  EXPECT_EQ(right, 43);
  EXPECT_EQ(bottom, 26);
  EXPECT_GE(rects, 26);
}

TEST(CrownIcon, WritesOnePngPerSizeInTheIconThemeLayout) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvos-icons-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  ASSERT_EQ(writeIcons(folder.string(), "crown", {32, 256}), "");
  for (const char* size : {"32", "256"}) {
    std::ifstream png(folder / (std::string(size) + "x" + size) / "apps" / "crown.png", std::ios::binary);
    std::string header(26, '\0');
    png.read(header.data(), 26);
    ASSERT_TRUE(png) << size;
    EXPECT_EQ(header.substr(1, 3), "PNG");
    // The width and height of the IHDR chunk, big-endian.
    const int width = (static_cast<uint8_t>(header[18]) << 8) | static_cast<uint8_t>(header[19]);
    const int height = (static_cast<uint8_t>(header[22]) << 8) | static_cast<uint8_t>(header[23]);
    EXPECT_EQ(width, std::atoi(size));
    EXPECT_EQ(height, std::atoi(size));
    EXPECT_EQ(header[25], 6) << "colour type: RGB with alpha";
  }
  EXPECT_EQ(testing::fileBytes(folder / "scalable" / "apps" / "crown.svg"), crownSvg());
  // A folder where a file is in the way is an error, not a silent icon missing.
  std::ofstream(folder / "blocked") << "file";
  EXPECT_NE(writeIcons((folder / "blocked").string(), "crown", {32}), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvos
