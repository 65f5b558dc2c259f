// terminal_colours.cpp: colour mapping and pair allocation.
#include "platform/terminal/terminal_colours.h"

namespace tarvos {
namespace {

// The old screen orders its base colours black, blue, green, cyan, red, magenta, brown,
// grey; terminals order them black, red, green, yellow, blue, magenta, cyan, white.
// Brown is the terminal's dark yellow.
constexpr short kTerminalBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

ColourDepth colourDepthFor(bool hasColours, int colours) {
  if (!hasColours || colours < 8) return ColourDepth::None;
  return colours >= 16 ? ColourDepth::Sixteen : ColourDepth::Eight;
}

TerminalColours terminalColoursOf(uint8_t foreground, uint8_t background, ColourDepth depth) {
  const short base = kTerminalBase[foreground & 7];
  const bool bright = (foreground & 8) != 0;
  TerminalColours colours;
  colours.background = kTerminalBase[background & 7];
  switch (depth) {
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
