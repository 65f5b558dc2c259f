// The PC font: every character has its glyph, placed on the 8 × 14 cell as the EGA drew it,
// and the headless pictures of the text screen are drawn with it.
#include <gtest/gtest.h>
#include <png.h>

#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/font.h"
#include "platform/headless/headless.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

class PcFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    font_ = PcFont::loadInstalled(error).release();
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    if (!font_) GTEST_SKIP() << error_;
  }
  static std::array<uint8_t, kCellHeight> glyph(uint8_t character) {
    std::array<uint8_t, kCellHeight> rows{};
    for (int y = 0; y < kCellHeight; ++y) rows[y] = font_->row(character, y);
    return rows;
  }

  static PcFont* font_;
  static std::string error_;
};

PcFont* PcFontTest::font_ = nullptr;
std::string PcFontTest::error_;

using Rows = std::array<uint8_t, kCellHeight>;

// Whole glyphs that pin the placement on the cell: the letter sits on the EGA's baseline,
// the blocks reach every edge, and box lines meet the neighbouring cells.
TEST_F(PcFontTest, GlyphsSitOnTheCellAsOnTheEga) {
  const struct {
    uint8_t character;
    Rows rows;
  } cases[] = {
      {'A', {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00}},
      {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // █
      {220, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},  // ▄
      {223, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // ▀
      {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},  // ▌
      {179, {0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // │
      {196, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // ─
      {218, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18}},  // ┌
      {250, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  // ·
  };
  for (const auto& c : cases) EXPECT_EQ(glyph(c.character), c.rows) << int(c.character);
}

// Each code is drawn from its own Unicode picture: only the three blanks are empty, and
// the German letters are their base letters with the marks of code page 437.
TEST_F(PcFontTest, EveryCharacterButTheBlanksHasItsOwnGlyph) {
  for (int code = 0; code < 256; ++code) {
    const bool blank = glyph(static_cast<uint8_t>(code)) == Rows{};
    EXPECT_EQ(blank, code == 0 || code == 32 || code == 255) << code;
  }
  const Rows a = glyph('a');
  const Rows aUmlaut = glyph(132);  // ä
  EXPECT_NE(a, aUmlaut);
  for (int y = 5; y < kCellHeight; ++y) EXPECT_EQ(aUmlaut[y], a[y]) << y;
  EXPECT_NE(glyph(225), glyph('B'));  // ß is not a B
  EXPECT_NE(glyph(1), glyph(2));      // ☺ and ☻
}

TEST_F(PcFontTest, RowsOutsideTheCellAreEmpty) {
  EXPECT_EQ(font_->row(219, -1), 0);
  EXPECT_EQ(font_->row(219, kCellHeight), 0);
}

// The font is found through fontconfig, also where no fixed folder would have it: here in a
// folder that only a fontconfig setup of the test's own names.
TEST_F(PcFontTest, TheFontIsFoundWhereFontconfigHasIt) {
  const std::string installed = PcFont::findFile();
  ASSERT_FALSE(installed.empty());
  const testing::TempFolder folder("fontconfig");
  std::filesystem::create_directory(folder / "fonts");
  std::filesystem::copy_file(installed, folder / "fonts" / "Px_IBM_EGA8.ttf");
  std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder / "fonts").string()
                                       << "</dir><cachedir>" << (folder / "cache").string() << "</cachedir></fontconfig>\n";
  const char* before = std::getenv("FONTCONFIG_FILE");
  const std::string saved = before ? before : "";
  setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
  const std::string found = PcFont::findFile();
  if (before) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_EQ(found, (folder / "fonts" / "Px_IBM_EGA8.ttf").string());
}

TEST(PcFontLoading, FilesThatAreNoPcFontAreRefusedWithAReason) {
  const testing::TempFolder folder("font");
  const auto notAFont = folder / "text.ttf";
  std::ofstream(notAFont) << "Tarvos - Realm\n";
  for (const std::string& path : {(folder / "missing.ttf").string(), notAFont.string()}) {
    std::string error;
    EXPECT_EQ(PcFont::load(path, error), nullptr) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

// The headless dumps of the text screen are pictures in the PC font, the same as the window.
TEST_F(PcFontTest, HeadlessDumpsDrawTheTextScreenInTheFont) {
  const testing::TempFolder folder("font-dump");
  Screens screens;
  HeadlessFrontend frontend(screens, HeadlessFrontend::Options{{}, folder.string(), {}, font_});
  screens.text.setColour(kYellow, kDarkBlue);
  screens.text.locate(3, 5);
  screens.text.print("Ab\xDB");
  frontend.dump();

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder / "0001.png").c_str()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr));
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 350u);
  EXPECT_TRUE(std::filesystem::exists(folder / "0001.txt"));

  // Cell line 3, column 5 holds the A: yellow where the glyph has a pixel, blue elsewhere.
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const size_t at = (static_cast<size_t>(2 * kCellHeight + y) * 640 + 4 * kCellWidth + x) * 3;
      const Rgb expected = kPalette[(font_->row('A', y) & (0x80 >> x)) ? 14 : 1];
      EXPECT_EQ(bytes[at], expected.r) << x << "," << y;
      EXPECT_EQ(bytes[at + 2], expected.b) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tarvos
