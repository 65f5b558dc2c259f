// terminal_colours.h: the 16 colours of the old screen on a terminal's colours, and the
// colour pairs that curses needs for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

namespace tarvos {

// What the terminal offers. Sixteen: the bright colours are real colours 8..15; where a
// terminal has them they are the better choice, because many terminals draw bold as a
// heavier font in the same colour, and light red would look like red. Eight: only the
// eight base colours (the console, plain xterm, screen), where bold is what makes a
// character bright. None: a terminal without colours.
// Nearest256 and Direct: a terminal of 256 colours, or one that promises direct colours,
// where the old screen's own colours are shown instead of the terminal's idea of them (its
// dark yellow is no brown, its blues are often too dark on black). Direct: written as 24-bit
// colours, exactly; Nearest256: the nearest of the fixed 256. A palette of the program's own
// is not asked for: a terminal that does not promise direct colours may well ignore it, and
// its standard entries would show other colours.
enum class ColourDepth { None, Eight, Sixteen, Nearest256, Direct };

// directPromised: $COLORTERM says so (directColours), as tmux passes such colours on.
ColourDepth colourDepthFor(bool hasColours, int colours, bool directPromised = false);

// Whether $COLORTERM says the terminal shows direct colours ("truecolor" or "24bit").
bool directColours(std::string_view colourTerm);

// The colour of entry 16..255 of the 256-colour palette: the 6 × 6 × 6 cube, then 24 greys.
struct PaletteRgb {
  int r, g, b;
};
PaletteRgb paletteColour256(int index);
// The entry 16..255 nearest to a colour.
short nearestPaletteEntry(PaletteRgb colour);

// A cell's colours for curses: colour numbers in the terminal's own order (red 1, blue 4)
// and whether bold must brighten the foreground or reverse video stand in for a background.
struct TerminalColours {
  short foreground = 7;
  short background = 0;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

// Maps foreground 0..15 on background 0..7 (the old screen's numbers: 1 blue, 4 red, 6
// brown) to the terminal. Direct gives the nearest of 256, for what curses draws.
TerminalColours terminalColoursOf(uint8_t foreground, uint8_t background, ColourDepth depth);

// Colour pairs handed out as they are first needed; a game screen rarely shows more than
// a dozen combinations. Pair 0 stays the terminal's own default colours (which may be dark
// on white), so every cell of the game gets a pair of its own colours; only when the
// pairs run out does a combination fall back to pair 0.
class PairTable {
 public:
  explicit PairTable(int pairCount) : pairCount_(pairCount) {}

  struct Pair {
    short number = 0;
    bool isNew = false;  // the caller must define it (init_pair) before use
  };
  // The pair for these terminal colours; 0 also when every pair is taken.
  Pair pairFor(short foreground, short background);
  size_t used() const { return pairs_.size(); }

 private:
  int pairCount_ = 0;
  std::map<std::pair<short, short>, short> pairs_;
};

}  // namespace tarvos
