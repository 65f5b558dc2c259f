// What the terminal shows of the two screens: characters, colours, blinking, the drawings
// of the graphics screen, and the rule that only changed cells are written.
#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/terminal_frame.h"
#include "screen/drawing.h"

namespace tarvos {
namespace {

constexpr char32_t kBlank = U' ';

TEST(TerminalFrame, TextCellsShowTheirCharacterInTheirColours) {
  struct Case {
    uint8_t character;
    uint8_t attribute;
    TerminalCell expected;
  };
  const Case cases[] = {
      {219, 0x02, {U'█', 2, 0}},         // forest block
      {'T', 0x64, {U'T', 4, 6}},         // red on brown
      {0x84, 0x07, {U'ä', 7, 0}},        // code page 437 umlaut
      {250, 0x08, {U'·', 8, 0}},         // grid dot in dark grey
      {147, 0x0C, {U'ô', 12, 0}},        // an army glyph in light red
      {1, 0x0F, {U'☺', 15, 0}},          // control codes have pictures
      {196, 0x1E, {U'─', 14, 1}},        // yellow on blue
      {' ', 0x4F, {kBlank, kAnyForeground, 4}},  // a blank shows only its background
      {0, 0x07, {kBlank, kAnyForeground, 0}},
      {255, 0x07, {kBlank, kAnyForeground, 0}},
      {'X', 0x66, {kBlank, kAnyForeground, 6}},  // brown on brown cannot be seen
      {'X', 0xE1, {U'X', 1, 6}},                 // bit 7 is blinking, not a bright background
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textCellPicture(Cell{c.character, c.attribute}, true), c.expected)
        << "character " << int(c.character) << " attribute " << int(c.attribute);
  }
}

TEST(TerminalFrame, BlinkingCellsShowOnlyTheirBackgroundInTheHiddenPhase) {
  const Cell blinkingCell{'R', makeAttribute(blinking(kWhite), kDarkRed)};
  const Cell steadyCell{'R', makeAttribute(kWhite, kDarkRed)};
  EXPECT_EQ(textCellPicture(blinkingCell, true), (TerminalCell{U'R', kWhite, kDarkRed}));
  EXPECT_EQ(textCellPicture(blinkingCell, false), (TerminalCell{kBlank, kAnyForeground, kDarkRed}));
  EXPECT_EQ(textCellPicture(steadyCell, false), (TerminalCell{U'R', kWhite, kDarkRed}));

}

TEST(TerminalFrame, OnlyVisibleBlinkingKeepsTheScreenChangingByItself) {
  Screens screens;
  EXPECT_FALSE(hasVisibleBlinking(screens));
  screens.text.setCell(5, 5, Cell{' ', makeAttribute(blinking(kLightGrey), kDarkBlue)});  // a blinking blank
  EXPECT_FALSE(hasVisibleBlinking(screens));
  screens.text.setCell(21, 45, Cell{147, makeAttribute(blinking(kLightRed), kBlack)});  // the panel's glyph
  EXPECT_TRUE(hasVisibleBlinking(screens));
  screens.showGraphics();
  EXPECT_FALSE(hasVisibleBlinking(screens));
}

TEST(TerminalFrame, GraphicsCellsBecomeBrailleDotsOfTheirDrawing) {
  struct Case {
    const char* what;
    std::vector<std::array<int, 4>> lines;  // x1, y1, x2, y2 inside cell (0, 0)
    char32_t expected;
  };
  const Case cases[] = {
      {"left edge", {{0, 0, 0, 13}}, U'\u2847'},   // dots 1 2 3 7
      {"right edge", {{7, 0, 7, 13}}, U'\u28B8'},  // dots 4 5 6 8
      {"top edge", {{0, 0, 7, 0}}, U'\u2809'},     // dots 1 4
      {"bottom edge", {{0, 13, 7, 13}}, U'\u28C0'},  // dots 7 8
      {"one pixel in the middle", {{2, 8, 2, 8}}, U'\u2804'},  // dot 3
      {"diagonal", {{0, 0, 7, 13}}, U'\u28A3'},   // dots 1 2 6 8
  };
  for (const Case& c : cases) {
    GraphicsScreen screen;
    for (const auto& line : c.lines) drawLine(screen, line[0], line[1], line[2], line[3], 9);
    EXPECT_EQ(graphicsCellPicture(screen, 0, 0), (TerminalCell{c.expected, 9, 0})) << c.what;
  }
}

TEST(TerminalFrame, AFilledCellIsABlockAndAnEmptyOneABlank) {
  GraphicsScreen screen;
  for (int y = 14; y < 28; ++y) drawLine(screen, 8, y, 15, y, 14);
  EXPECT_EQ(graphicsCellPicture(screen, 1, 1), (TerminalCell{U'█', 14, 0}));
  EXPECT_EQ(graphicsCellPicture(screen, 0, 0), (TerminalCell{kBlank, kAnyForeground, 0}));
  // Drawing in black is no drawing.
  drawLine(screen, 0, 0, 7, 13, 0);
  EXPECT_EQ(graphicsCellPicture(screen, 0, 0), (TerminalCell{kBlank, kAnyForeground, 0}));
}

TEST(TerminalFrame, AGraphicsCellTakesTheColourThatCoversMostOfIt) {
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 7, 0, 12);   // 8 pixels light red
  drawLine(screen, 0, 13, 7, 13, 4);  // 8 pixels red
  drawLine(screen, 0, 12, 7, 12, 4);  // 8 more red
  EXPECT_EQ(graphicsCellPicture(screen, 0, 0).foreground, 4);
}

TEST(TerminalFrame, TextOnTheGraphicsScreenStaysText) {
  Screens screens;
  screens.showGraphics();
  screens.graphics.setColour(kYellow);
  screens.graphics.locate(2, 3);
  screens.graphics.print("Kö"_cp);
  drawLine(screens.graphics, 0, 0, 639, 0, 9);  // a frame line along the top
  const TerminalFrame frame = composeFrame(screens, true);
  EXPECT_EQ(frame[1 * kScreenColumns + 2], (TerminalCell{U'K', 14, 0}));
  EXPECT_EQ(frame[1 * kScreenColumns + 3], (TerminalCell{U'ö', 14, 0}));
  EXPECT_EQ(frame[5], (TerminalCell{U'\u2809', 9, 0}));
  EXPECT_EQ(frame[2 * kScreenColumns + 2], (TerminalCell{kBlank, kAnyForeground, 0}));
}

// A picture drawn with the pen comes out as an outline the player can recognise: a box
// of two by two cells shows its four corners and sides.
TEST(TerminalFrame, ABoxOutlineKeepsItsShape) {
  Screens screens;
  screens.showGraphics();
  drawLine(screens.graphics, 0, 0, 15, 27, 11, true);
  const TerminalFrame frame = composeFrame(screens, true);
  std::string picture;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) appendUtf8(picture, frame[row * kScreenColumns + column].glyph);
  }
  EXPECT_EQ(picture, "⡏⢹⣇⣸");
}

class RecordingSink final : public CellSink {
 public:
  void put(int row, int column, const TerminalCell& cell) override { cells.push_back({row, column, cell}); }
  struct Put {
    int row;
    int column;
    TerminalCell cell;
  };
  std::vector<Put> cells;
};

TEST(TerminalFrame, OnlyChangedCellsAreWrittenAgain) {
  Screens screens;
  ShownFrame shown;
  RecordingSink first;
  EXPECT_EQ(shown.update(composeFrame(screens, true), first), kFrameCells);  // the terminal is unknown

  RecordingSink unchanged;
  EXPECT_EQ(shown.update(composeFrame(screens, true), unchanged), 0);

  screens.text.setCell(4, 10, Cell{219, makeAttribute(kBrown)});
  screens.text.setCell(24, 79, Cell{'x', makeAttribute(kLightGrey)});
  RecordingSink two;
  EXPECT_EQ(shown.update(composeFrame(screens, true), two), 2);
  ASSERT_EQ(two.cells.size(), 2u);
  EXPECT_EQ(two.cells[0].row, 4);
  EXPECT_EQ(two.cells[0].column, 10);
  EXPECT_EQ(two.cells[0].cell, (TerminalCell{U'█', 6, 0}));
  EXPECT_EQ(two.cells[1].row, 24);
  EXPECT_EQ(two.cells[1].column, 79);

  // A blank that changes only its foreground looks the same: nothing to write.
  screens.text.setCell(0, 0, Cell{' ', makeAttribute(kLightRed)});
  RecordingSink invisible;
  EXPECT_EQ(shown.update(composeFrame(screens, true), invisible), 0);

  shown.forget();
  RecordingSink all;
  EXPECT_EQ(shown.update(composeFrame(screens, true), all), kFrameCells);
}

TEST(TerminalFrame, ABlinkPhaseChangeRewritesOnlyTheBlinkingCells) {
  Screens screens;
  screens.text.setColour(blinking(kWhite), kDarkRed);
  screens.text.locate(20, 10);
  screens.text.print("R O T");
  ShownFrame shown;
  RecordingSink first;
  shown.update(composeFrame(screens, true), first);
  RecordingSink hidden;
  EXPECT_EQ(shown.update(composeFrame(screens, false), hidden), 3);  // R, O and T; blanks stay
  RecordingSink again;
  EXPECT_EQ(shown.update(composeFrame(screens, true), again), 3);
}

}  // namespace
}  // namespace tarvos
