// Drawing strings, lines with dash patterns, and flood fill.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screen/drawing.h"

namespace tarvos {
namespace {

using Points = std::set<std::pair<int, int>>;

// Looks at every pixel of the screen, so comparing the result with an expected set also catches
// stray pixels of that colour anywhere else.
Points litPixels(const GraphicsScreen& screen, uint8_t colour) {
  Points points;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      if (screen.pixel(x, y) == colour) points.insert({x, y});
    }
  }
  return points;
}

TEST(Drawing, AStringGoesOnFromWhereThePreviousOneLeftThePen) {
  GraphicsScreen screen;
  drawCommands(screen, "BM 200,150 C9");
  // Both the pen and the colour carry over from the first string. From (200, 150), u3 goes up to y
  // 147 and e1 one step diagonally up and right to (201, 146).
  drawCommands(screen, "u3 e1");
  EXPECT_EQ(litPixels(screen, 9), (Points{{200, 150}, {200, 149}, {200, 148}, {200, 147}, {201, 146}}));
  EXPECT_EQ(screen.pen().x, 201);
  EXPECT_EQ(screen.pen().y, 146);
}

TEST(Drawing, BlanksDoNotMatterAfterBM) {
  GraphicsScreen screen;
  drawCommands(screen, "C15 BM 121,52 u4 BM122,52 u4");
  Points expected;
  for (int y = 48; y <= 52; ++y) expected.insert({121, y}), expected.insert({122, y});
  EXPECT_EQ(litPixels(screen, 15), expected);
}

TEST(Drawing, NReturnsThePenAndBMovesWithoutDrawing) {
  GraphicsScreen screen;
  // N puts the pen back at (50, 50) after each of the two strokes, so the final u, one step when
  // no number follows, lights (50, 49).
  drawCommands(screen, "C4 BM 50,50 Nl3 Nr2 u");
  EXPECT_EQ(litPixels(screen, 4), (Points{{47, 50}, {48, 50}, {49, 50}, {50, 50}, {51, 50}, {52, 50}, {50, 49}}));

  GraphicsScreen blind;
  // B holds for a single move: the step left lights nothing, not even its start at (50, 50), and
  // u2 draws again from (49, 50).
  drawCommands(blind, "C4 BM 50,50 Bl u2");
  EXPECT_EQ(litPixels(blind, 4), (Points{{49, 50}, {49, 49}, {49, 48}}));
}

TEST(Drawing, MovesWithLeadingBlanksAndNegativeYDrawOnlyWhatIsOnScreen) {
  GraphicsScreen spaced;
  GraphicsScreen plain;
  drawCommands(spaced, "C12 BM 10,20 M 15, 25");
  drawCommands(plain, "C12 BM10,20 M15,25");
  EXPECT_EQ(litPixels(spaced, 12), litPixels(plain, 12));
  EXPECT_EQ(litPixels(plain, 12).size(), 6u);

  GraphicsScreen above;
  drawCommands(above, "C2 BM 100, 5 M 100,-5");
  EXPECT_EQ(litPixels(above, 2).size(), 6u);  // y 5 down to 0
  // The pen keeps its position beyond the edge. Only the drawing is clipped, so a following
  // relative move would start from y -5.
  EXPECT_EQ(above.pen().y, -5);
}

TEST(Drawing, DashPatternsSetOnlyTheirOneBits) {
  GraphicsScreen screen;
  // The pattern is read from its highest bit: 0xCCCC is 1100 repeated, which lights x 0 and 1,
  // skips 2 and 3, and so on. Read from the lowest bit it would start with the gap.
  drawLine(screen, 0, 0, 15, 0, 1, false, 0xCCCC);
  Points expected;
  for (int x : {0, 1, 4, 5, 8, 9, 12, 13}) expected.insert({x, 0});
  EXPECT_EQ(litPixels(screen, 1), expected);

  GraphicsScreen every;
  drawLine(every, 0, 5, 7, 5, 8, false, 0xAAAA);
  EXPECT_EQ(litPixels(every, 8), (Points{{0, 5}, {2, 5}, {4, 5}, {6, 5}}));
}

TEST(Drawing, ABoxIsTheOutlineOfTheRectangle) {
  GraphicsScreen screen;
  drawLine(screen, 10, 10, 13, 12, 5, true);
  const Points lit = litPixels(screen, 5);
  // The rectangle is 4 by 3 pixels, 12 in all, less the two inside at (11, 11) and (12, 11).
  EXPECT_EQ(lit.size(), 10u);
  EXPECT_FALSE(lit.count({11, 11}));
}

TEST(Drawing, FloodFillStaysInsideTheBorderAndFillsOverOtherColours) {
  GraphicsScreen screen;
  drawLine(screen, 10, 10, 20, 20, 9, true);
  screen.setPixel(15, 15, 3);
  floodFill(screen, 12, 12, 1, 9);
  EXPECT_EQ(litPixels(screen, 1).size(), 81u);  // the 9 × 9 inside, the colour-3 pixel included
  EXPECT_EQ(screen.pixel(25, 25), 0);

  GraphicsScreen onBorder;
  drawLine(onBorder, 10, 10, 20, 20, 9, true);
  // A fill that starts on a pixel of the border colour paints nothing.
  floodFill(onBorder, 10, 10, 1, 9);
  EXPECT_TRUE(litPixels(onBorder, 1).empty());
}

// A fill within a box pours only into an area the border closes in inside the box.
TEST(Drawing, FillWithinABoxLeavesAnAreaThatRunsOutOfIt) {
  GraphicsScreen closed;
  drawLine(closed, 10, 10, 20, 20, 9, true);
  EXPECT_TRUE(floodFillWithin(closed, 12, 12, 1, 9, {10, 10, 20, 20}));
  EXPECT_EQ(litPixels(closed, 1).size(), 81u);

  GraphicsScreen open;  // the box's right side is missing
  drawLine(open, 10, 10, 20, 10, 9);
  drawLine(open, 10, 20, 20, 20, 9);
  drawLine(open, 10, 10, 10, 20, 9);
  // Through the missing side the area runs out of the given box. The fill then reports false and
  // leaves no pixel painted, not even those it could reach inside.
  EXPECT_FALSE(floodFillWithin(open, 12, 12, 1, 9, {10, 10, 20, 20}));
  EXPECT_TRUE(litPixels(open, 1).empty());

  GraphicsScreen corner;  // the screen's own edges close an area in
  drawLine(corner, 0, 5, 5, 5, 9);
  drawLine(corner, 5, 0, 5, 5, 9);
  // The box reaches past the screen on two sides, and there the screen's edge counts as closed.
  // The area is x 0 to 4 and y 0 to 4, 25 pixels.
  EXPECT_TRUE(floodFillWithin(corner, 1, 1, 1, 9, {-3, -3, 5, 5}));
  EXPECT_EQ(litPixels(corner, 1).size(), 25u);
}

TEST(Drawing, TextOnTheGraphicsScreenReplacesItsWholeCell) {
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 639, 349, 7, true);
  screen.locate(1, 1);
  screen.setColour(kLightRed);
  screen.print("A");
  // The letter's cell is 8 pixels wide and its background is painted as well, which wipes out the
  // line at x 0. At x 8 the next cell begins and the line is still there.
  EXPECT_EQ(screen.pixel(0, 0), 0);
  EXPECT_EQ(screen.textCell(0, 0).character, 'A');
  EXPECT_EQ(screen.textCell(0, 0).colour, 12);
  EXPECT_EQ(screen.pixel(8, 0), 7);
}

}  // namespace
}  // namespace tarvos
