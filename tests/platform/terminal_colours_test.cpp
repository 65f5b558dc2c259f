// The old screen's colours on terminals of 16, 8 and no colours, and the colour pairs.
#include <gtest/gtest.h>

#include <set>

#include "platform/terminal/terminal_colours.h"

namespace tarvos {
namespace {

TEST(TerminalColours, TheSixteenColoursMapOntoTheTerminalsOrder) {
  struct Case {
    uint8_t foreground, background;
    ColourDepth depth;
    TerminalColours expected;
  };
  // Terminal order: 0 black, 1 red, 2 green, 3 yellow (our brown), 4 blue, 5 magenta, 6 cyan, 7 white.
  const Case cases[] = {
      {4, 6, ColourDepth::Sixteen, {1, 3, false, false}},    // the title box: red on brown
      {7, 0, ColourDepth::Sixteen, {7, 0, false, false}},
      {1, 3, ColourDepth::Sixteen, {4, 6, false, false}},    // blue on cyan
      {12, 0, ColourDepth::Sixteen, {9, 0, false, false}},   // light red
      {9, 0, ColourDepth::Sixteen, {12, 0, false, false}},   // light blue
      {8, 0, ColourDepth::Sixteen, {8, 0, false, false}},    // dark grey
      {14, 1, ColourDepth::Sixteen, {11, 4, false, false}},  // yellow on blue
      {12, 0, ColourDepth::Eight, {1, 0, true, false}},      // bright by bold
      {8, 0, ColourDepth::Eight, {0, 0, true, false}},       // dark grey is bold black
      {15, 6, ColourDepth::Eight, {7, 3, true, false}},
      {2, 0, ColourDepth::Eight, {2, 0, false, false}},
      {15, 0, ColourDepth::None, {7, 0, true, false}},
      {4, 6, ColourDepth::None, {7, 0, false, true}},        // a coloured background in reverse
  };
  for (const Case& c : cases) {
    EXPECT_EQ(terminalColoursOf(c.foreground, c.background, c.depth), c.expected)
        << int(c.foreground) << " on " << int(c.background) << " depth " << int(c.depth);
  }
}

TEST(TerminalColours, DepthFollowsWhatTheTerminalOffers) {
  EXPECT_EQ(colourDepthFor(false, 256), ColourDepth::None);
  EXPECT_EQ(colourDepthFor(true, 0), ColourDepth::None);
  EXPECT_EQ(colourDepthFor(true, 8), ColourDepth::Eight);
  EXPECT_EQ(colourDepthFor(true, 16), ColourDepth::Sixteen);
  EXPECT_EQ(colourDepthFor(true, 256), ColourDepth::Nearest256);
  EXPECT_EQ(colourDepthFor(true, 256, true), ColourDepth::Direct);
  EXPECT_EQ(colourDepthFor(true, 16, true), ColourDepth::Direct) << "tmux promises them on any TERM";
  EXPECT_EQ(colourDepthFor(false, 256, true), ColourDepth::None);
  EXPECT_TRUE(directColours("truecolor"));
  EXPECT_TRUE(directColours("24bit"));
  EXPECT_FALSE(directColours(""));
  EXPECT_FALSE(directColours("256"));
}

TEST(TerminalColours, ManyColoursShowTheOldScreensOwn) {
  // Brown is #AA5500, never the terminal's dark yellow; the blues are the old screen's.
  EXPECT_EQ(terminalColoursOf(15, 6, ColourDepth::Nearest256), (TerminalColours{231, 130, false, false}));
  EXPECT_EQ(terminalColoursOf(1, 0, ColourDepth::Nearest256), (TerminalColours{19, 16, false, false}));
  EXPECT_EQ(terminalColoursOf(9, 0, ColourDepth::Nearest256), (TerminalColours{63, 16, false, false}));
  // Greys come from the grey ramp where it is nearer than the cube.
  EXPECT_EQ(terminalColoursOf(7, 0, ColourDepth::Nearest256).foreground, 248);
  EXPECT_EQ(terminalColoursOf(8, 0, ColourDepth::Nearest256).foreground, 240);
  const PaletteRgb cube = paletteColour256(130);
  EXPECT_EQ(cube.r, 0xAF);
  EXPECT_EQ(cube.g, 0x5F);
  EXPECT_EQ(cube.b, 0x00);
}

TEST(TerminalColours, PairsAreHandedOutOnceEachAndNeverPairZero) {
  PairTable table(64);
  std::set<short> numbers;
  for (short background = 0; background < 8; ++background) {
    for (short foreground = 0; foreground < 8; ++foreground) {
      const PairTable::Pair pair = table.pairFor(foreground, background);
      if (numbers.size() == 63) {
        // A terminal of 64 pairs has 63 to give; pair 0 is its own default colours.
        EXPECT_EQ(pair.number, 0);
        continue;
      }
      EXPECT_TRUE(pair.isNew);
      EXPECT_GT(pair.number, 0);
      EXPECT_LT(pair.number, 64);
      numbers.insert(pair.number);
    }
  }
  EXPECT_EQ(numbers.size(), 63u);
  const PairTable::Pair again = table.pairFor(1, 3);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(again.number, table.pairFor(1, 3).number);
}

TEST(TerminalColours, WhenThePairsRunOutTheTerminalsDefaultStandsIn) {
  PairTable table(3);
  EXPECT_EQ(table.pairFor(1, 0).number, 1);
  EXPECT_EQ(table.pairFor(2, 0).number, 2);
  EXPECT_EQ(table.pairFor(3, 0).number, 0);
  EXPECT_EQ(table.pairFor(1, 0).number, 1);
}

}  // namespace
}  // namespace tarvos
