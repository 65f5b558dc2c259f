// colours.h: the names of the 16 colours of the colour monitor, as text attributes and
// pixels use them.
#pragma once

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

}  // namespace tarvos
