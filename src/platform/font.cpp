// font.cpp: rasterising the EGA font with FreeType, without anti-aliasing.
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "platform/cp437.h"

namespace tarvos {
namespace {

// load sets this size and then checks the resulting metrics against kCellWidth and kCellHeight, so
// this value and the cell size must change together.
constexpr int kEmPixels = 16;
constexpr const char* kFontFileName = "Px_IBM_EGA8.ttf";

// Frees the FreeType library and face on every way out of load.
struct FreeTypeHandles {
  // Both start null so that the destructor frees only what was obtained. The face goes first,
  // because FT_Done_FreeType also destroys the library's remaining faces and the face pointer
  // would then dangle.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeHandles() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace

std::unique_ptr<PcFont> PcFont::load(const std::string& path, std::string& error) {
  FreeTypeHandles ft;
  if (FT_Init_FreeType(&ft.library) != 0) {
    error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(ft.library, path.c_str(), 0, &ft.face) != 0) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(ft.face, 0, kEmPixels) != 0) {
    error = "the font " + path + " cannot be drawn at " + std::to_string(kEmPixels) + " pixels";
    return nullptr;
  }
  // FreeType gives these in 1/64 pixel, hence the shifts by 6: a height of 896 is 14 pixels, an
  // advance of 512 is 8.
  const FT_Size_Metrics& metrics = ft.face->size->metrics;
  const long ascender = metrics.ascender >> 6;
  if ((metrics.height >> 6) != kCellHeight || (metrics.max_advance >> 6) != kCellWidth) {
    error = "the font " + path + " does not have the PC's 8 x 14 cells";
    return nullptr;
  }

  // The glyph table starts zeroed, so a character skipped below stays blank instead of failing the
  // load.
  std::unique_ptr<PcFont> font(new PcFont());
  for (int code = 0; code < 256; ++code) {
    // Codes 0 and 255 show as blanks on the PC, whatever the font draws for them.
    if (code == 0 || code == 32 || code == 255) continue;
    const FT_UInt index = FT_Get_Char_Index(ft.face, unicodeOf(static_cast<uint8_t>(code)));
    if (index == 0) continue;
    if (FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_GlyphSlot slot = ft.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The loop below reads one bit per pixel, leftmost pixel in the high bit; another pixel mode
    // would be misread.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
    // bitmap_top counts upwards from the baseline, cell rows downwards from the top: with an
    // ascender of 11 and a bitmap_top of 9, the glyph begins at row 2.
    const int top = static_cast<int>(ascender) - slot->bitmap_top;
    for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
      const int cellY = top + y;
      if (cellY < 0 || cellY >= kCellHeight) continue;
      const unsigned char* source = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
      uint8_t bits = 0;
      for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
        const int cellX = slot->bitmap_left + x;
        if (cellX < 0 || cellX >= kCellWidth) continue;
        // With bitmap_left 1, the pixel at x = 2 is tested with 0x20 and lands in column 3 as
        // 0x10.
        if (source[x / 8] & (0x80 >> (x % 8))) bits |= static_cast<uint8_t>(0x80 >> cellX);
      }
      font->glyphs_[code][cellY] = bits;
    }
  }
  return font;
}

namespace {

// The font file as fontconfig knows it, wherever it was installed (a package, the user's
// own fonts folder); empty when fontconfig does not list it.
std::string fileByFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string found;
  FcPattern* any = FcPatternCreate();
  // The empty pattern matches every font, and the object set limits each result to its file path.
  FcObjectSet* files = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fonts = any && files ? FcFontList(config, any, files) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern, so it is copied into found before the font set is
    // destroyed.
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    const std::filesystem::path path(reinterpret_cast<const char*>(file));
    if (path.filename() == kFontFileName) found = path.string();
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (files) FcObjectSetDestroy(files);
  if (any) FcPatternDestroy(any);
  FcConfigDestroy(config);
  return found;
}

}  // namespace

std::string PcFont::findFile() {
  std::string found = fileByFontconfig();
  if (!found.empty()) return found;
  // Where fontconfig is not set up (a bare container), the folders the packages use.
  static const char* const kFolders[] = {
      "/usr/share/fonts/pc",
      "/usr/share/fonts/truetype/pc",
      "/usr/local/share/fonts/pc",
      "/usr/local/share/fonts",
  };
  // With an error code, is_regular_file returns false for a folder that is missing or unreadable
  // instead of throwing, and the search goes on.
  std::error_code ignored;
  for (const char* folder : kFolders) {
    const std::filesystem::path path = std::filesystem::path(folder) / kFontFileName;
    if (std::filesystem::is_regular_file(path, ignored)) return path.string();
  }
  return {};
}

std::unique_ptr<PcFont> PcFont::loadInstalled(std::string& error) {
  const std::string path = findFile();
  // An empty path is caught here so that the player reads what to install, not load's message
  // about an unreadable file.
  if (path.empty()) {
    error = std::string("the PC font ") + kFontFileName + " is not installed (Debian package fonts-pc)";
    return nullptr;
  }
  return load(path, error);
}

}  // namespace tarvos
