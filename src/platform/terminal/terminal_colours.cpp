// terminal_colours.cpp: colour mapping and pair allocation.
#include "platform/terminal/terminal_colours.h"

#include <array>

#include "platform/palette.h"

namespace tarvos {
namespace {

// The old screen orders its base colours black, blue, green, cyan, red, magenta, brown,
// grey; terminals order them black, red, green, yellow, blue, magenta, cyan, white.
// Brown is the terminal's dark yellow.
constexpr short kTerminalBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The entry of the 256-colour palette nearest to each of the old screen's colours.
short nearestOldColour(int colour) {
  static const std::array<short, 16> entries = [] {
    std::array<short, 16> table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = nearestPaletteEntry({kPalette[i].r, kPalette[i].g, kPalette[i].b});
    return table;
  }();
  return entries[static_cast<size_t>(colour)];
}

}  // namespace

ColourDepth colourDepthFor(bool hasColours, int colours, bool directPromised) {
  if (!hasColours || colours < 8) return ColourDepth::None;
  if (directPromised) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Nearest256;
  return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

bool directColours(std::string_view colourTerm) { return colourTerm == "truecolor" || colourTerm == "24bit"; }

PaletteRgb paletteColour256(int index) {
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

short nearestPaletteEntry(PaletteRgb colour) {
  short best = 16;
  long bestDistance = -1;
  for (int index = 16; index < 256; ++index) {
    const PaletteRgb entry = paletteColour256(index);
    const long distance = static_cast<long>(entry.r - colour.r) * (entry.r - colour.r) +
                          static_cast<long>(entry.g - colour.g) * (entry.g - colour.g) +
                          static_cast<long>(entry.b - colour.b) * (entry.b - colour.b);
    if (bestDistance < 0 || distance < bestDistance) {
      best = static_cast<short>(index);
      bestDistance = distance;
    }
  }
  return best;
}

TerminalColours terminalColoursOf(uint8_t foreground, uint8_t background, ColourDepth depth) {
  const short base = kTerminalBase[foreground & 7];
  const bool bright = (foreground & 8) != 0;
  TerminalColours colours;
  colours.background = kTerminalBase[background & 7];
  switch (depth) {
    case ColourDepth::Direct:
    case ColourDepth::Nearest256:
      colours.foreground = nearestOldColour(foreground & 15);
      colours.background = nearestOldColour(background & 7);
      break;
    case ColourDepth::Sixteen:
      colours.foreground = static_cast<short>(base + (bright ? 8 : 0));
      break;
    case ColourDepth::Eight:
      colours.foreground = base;
      colours.bold = bright;
      break;
    case ColourDepth::None:
      // Light text on dark is the normal picture; anything on a coloured background is
      // shown in reverse video so that title boxes and messages still stand out.
      colours.foreground = 7;
      colours.background = 0;
      colours.bold = bright;
      colours.reverse = (background & 7) != 0;
      break;
  }
  return colours;
}

PairTable::Pair PairTable::pairFor(short foreground, short background) {
  const auto key = std::make_pair(foreground, background);
  if (const auto found = pairs_.find(key); found != pairs_.end()) return Pair{found->second, false};
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= pairCount_ || next > 32767) return Pair{0, false};
  pairs_.emplace(key, static_cast<short>(next));
  return Pair{static_cast<short>(next), true};
}

}  // namespace tarvos
