// font.h: the PC's 8 × 14 character set, rasterised once from the EGA font file.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/palette.h"

namespace tarvos {

class PcFont final : public Font {
 public:
  // Rasterises all 256 code page 437 characters from a TrueType font of the PC's ROM
  // glyphs (drawn on a grid of 8 × 14 pixels at an em of 16). Returns nothing and says why
  // in error when the file cannot be read or does not have that grid.
  static std::unique_ptr<PcFont> load(const std::string& path, std::string& error);
  // The EGA font where fontconfig finds it, else in its usual installed places; empty when
  // it is not installed.
  static std::string findFile();
  // findFile and load together.
  static std::unique_ptr<PcFont> loadInstalled(std::string& error);

  uint8_t row(uint8_t character, int y) const override {
    if (y < 0 || y >= kCellHeight) return 0;
    return glyphs_[character][y];
  }

 private:
  PcFont() = default;
  std::array<std::array<uint8_t, kCellHeight>, 256> glyphs_{};
};

}  // namespace tarvos
