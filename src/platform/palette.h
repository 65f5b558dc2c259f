// palette.h: the 16 standard colours of the colour monitor, and pictures of both screens.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screens.h"

namespace tarvos {

struct Rgb {
  uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// A picture of 640 × 350 pixels, each a colour number 0..15.
using IndexedPicture = std::vector<uint8_t>;

// The text screen as the monitor shows it (blinking cells in their visible phase when
// blinkVisible); without a font every non-blank character is a solid foreground cell.
IndexedPicture renderTextScreen(const TextScreen& screen, const Font* font, bool blinkVisible = true);
// The graphics screen: its pixels, in which the characters are drawn as they were written.
IndexedPicture renderGraphicsScreen(const GraphicsScreen& screen);

// Writes a picture as a PNG file with the 16 colours as its palette; returns an error text or "".
std::string writePng(const std::string& path, const IndexedPicture& picture, int width = kGraphicsWidth,
                     int height = kGraphicsHeight);

}  // namespace tarvos
