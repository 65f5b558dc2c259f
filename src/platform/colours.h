// colours.h: the names of the 16 colours of the colour monitor, as text attributes and
// pixels use them, and the parts of a text cell's attribute byte.
#pragma once

#include <cstdint>

namespace tarvos {

inline constexpr int kBlack = 0;
inline constexpr int kDarkBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kDarkRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;
// Added to a foreground colour, it makes the text blink.
inline constexpr int kBlinking = 16;

// A foreground colour that blinks: blinking(kWhite) is white text that comes and goes.
inline constexpr int blinking(int colour) { return colour + kBlinking; }

// A text cell's attribute byte: the foreground in bits 0-3, the background in bits 4-6
// (the eight dark colours only) and blinking in bit 7.
inline constexpr uint8_t kBlinkBit = 128;

inline constexpr uint8_t makeAttribute(int foreground, int background = kBlack) {
  return static_cast<uint8_t>((foreground & 15) | ((background & 7) << 4) |
                              ((foreground & kBlinking) ? kBlinkBit : 0));
}
inline constexpr int foregroundOf(uint8_t attribute) { return attribute & 15; }
inline constexpr int backgroundOf(uint8_t attribute) { return (attribute >> 4) & 7; }
inline constexpr bool isBlinking(uint8_t attribute) { return (attribute & kBlinkBit) != 0; }

}  // namespace tarvos
