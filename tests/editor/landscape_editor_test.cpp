// The landscape screen: its help lines, the cursor mark, painting, erasing by driving over
// a field, and the landscape that "0" hands on.
#include "editor/landscape_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "editor/editor_keys.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

using Field = std::pair<int, int>;  // row, column

TEST(LandscapeEditor, OpeningScreenNamesTheStepsAndWaitsForAKey) {
  TestBed bed;
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { showEditorIntro(bed.game); }));  // waiting for the key
  const struct {
    int line;
    const char* text;
    int attribute;  // of the first character
  } lines[] = {
      {5, "                    User - Genesis - Routine", 15 + 16 * 4},
      {6, "", 0},
      {7, "In dieser Routine erschaffen Sie sich eine neue Tarvosreich , neue", 14},
      {8, "Armeen , Städte und deren Geschichte !", 14},
      {9, "", 0},
      {10, "Es wird in folgenden Schritten verfahren :", 14},
      {11, "", 0},
      {12, "      - Tarvosreich erschaffen", 14},
      {13, "      - Armeen bestimmen", 14},
      {14, "      - Armeen positionieren", 14},
      {15, "      - Story schreiben (max. 18 Zeilen !)", 14},
  };
  for (const auto& [line, text, attribute] : lines) {
    EXPECT_EQ(bed.lineText(line), text) << line;
    if (*text != 0) {
      EXPECT_EQ(bed.attributeAt(line, line == 5 ? 20 : 1), attribute) << line;
    }
  }
  EXPECT_EQ(bed.textAt(5, 20, 26), " User - Genesis - Routine ");
  EXPECT_EQ(bed.attributeAt(5, 45), 15 + 16 * 4);  // the trailing blank of the banner
  EXPECT_EQ(bed.lineText(4), "");
  EXPECT_EQ(bed.lineText(16), "");
  EXPECT_EQ(bed.textAt(24, 69, 9), "- taste -");
}

TEST(LandscapeEditor, ScreenShowsHeadingEmptyBoardAndColouredHelpLines) {
  TestBed bed;
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { editLandscape(bed.game); }));  // waiting for the first key
  EXPECT_EQ(bed.lineText(1), "Tarvosreich erschaffen :");
  EXPECT_EQ(bed.attributeAt(1, 1), makeAttribute(kYellow));
  EXPECT_EQ(bed.textAt(3, 2, 3), "┌──");
  EXPECT_EQ(bed.textAt(19, 76, 3), "──┘");
  EXPECT_EQ(bed.attributeAt(3, 2), makeAttribute(kDarkGrey));
  EXPECT_EQ(bed.attributeAt(4, 3), makeAttribute(kBlack));  // open land, and no cursor mark yet
  EXPECT_EQ(bed.textAt(4, 3, 1), " ");

  EXPECT_EQ(bed.lineText(20), "         w = Wald           g = Gebirge                 (0 = Ende)");
  EXPECT_EQ(bed.lineText(21), "         r = rote Stadt     b = blaue Stadt             Cursorsteuerung:");
  EXPECT_EQ(bed.lineText(22), "         - = rote Hauptst.  + = blaue Hauptst.          8 - 4 - 2 - 6");
  EXPECT_EQ(bed.lineText(23), "         löschen : drüberfahren !                       (Num Lock umschalten)");
  // Where each line changes colour: {line, column, attribute}.
  const int colours[][3] = {{20, 10, 7},  {20, 55, 7},  {20, 56, 15}, {20, 66, 15}, {21, 10, 7}, {21, 43, 7},
                            {21, 44, 3},  {21, 72, 3},  {22, 10, 7},  {22, 46, 7},  {22, 47, 3}, {22, 69, 3},
                            {23, 10, 11}, {23, 33, 11}, {23, 34, 3},  {23, 77, 3}};
  for (const auto& [line, column, attribute] : colours) {
    EXPECT_EQ(bed.attributeAt(line, column), attribute) << line << "," << column;
  }
}

TEST(LandscapeEditor, CursorMarkIsALightGreyDotThatLeavesOpenLandBehind) {
  TestBed bed("66");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { editLandscape(bed.game); }));
  const TextScreen& screen = bed.screens.text;
  EXPECT_EQ(screen.cell(3, 4), (Cell{250, makeAttribute(kLightGrey)}));
  EXPECT_EQ(screen.cell(3, 3), (Cell{32, terrain::kOpenLand}));
  EXPECT_EQ(screen.cell(3, 2), (Cell{32, terrain::kOpenLand}));
}

TEST(LandscapeEditor, ReturnToAPaintedFieldShowsTheMarkInsteadOfTheBlock) {
  TestBed bed("r64");
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { editLandscape(bed.game); }));
  EXPECT_EQ(bed.screens.text.cell(3, 2), (Cell{250, makeAttribute(kLightGrey)}));
  EXPECT_EQ(bed.screens.text.cell(3, 3), (Cell{32, terrain::kOpenLand}));
}

// Each key script ends with "0"; the fields listed are the only ones that are not open land
// in TerrainMap afterwards.
TEST(LandscapeEditor, KeysMakeThisLandscape) {
  const std::string farRight = repeated("6", 80);
  const std::string farDown = repeated("2", 20);
  const struct {
    std::string keys;
    std::map<Field, int> painted;
  } cases[] = {
      {"0", {}},
      {"w0", {{{3, 2}, 2}}},
      {"6w0", {{{3, 3}, 2}}},                       // "0" keeps the field under the cursor
      {"w6w6w0", {{{3, 2}, 2}, {{3, 3}, 2}, {{3, 4}, 2}}},
      {"w6g6r6b6-6+0", {{{3, 2}, 2}, {{3, 3}, 6}, {{3, 4}, 4}, {{3, 5}, 1}, {{3, 6}, 12}, {{3, 7}, 9}}},
      {"wg0", {{{3, 2}, 6}}},                       // painting again replaces the terrain
      {"w2-2+0", {{{3, 2}, 2}, {{4, 2}, 12}, {{5, 2}, 9}}},
      {"r640", {}},                                 // the city was driven over
      {"r64x0", {}},
      {"w80", {}},                                  // "8" on row 3 puts the mark on the forest
      {"w86g0", {{{3, 3}, 6}}},                     // ... and leaves the cursor where it was
      {"w40", {}},                                  // the same at the left edge
      {"w\x1b[A0", {}},                             // an arrow key moves as its digit: "8" here
      {"\x1b[Cw\x1b[Bg\x1b[D\x1b[Dr0", {{{3, 3}, 2}, {{4, 3}, 6}, {{4, 2}, 4}}},
      {"W0", {}},                                   // keys are case-sensitive
      {"w" + farRight + "g0", {{{3, 2}, 2}, {{3, 76}, 6}}},  // the cursor stops at the right edge
      {farDown + "w0", {{{17, 2}, 2}}},             // ... and at the bottom
      {farDown + farRight + "+20", {}},            // a move against the edge covers the capital
      {"66w686b0", {{{3, 4}, 2}, {{3, 6}, 1}}},     // "8" at the top keeps the painted field below the mark
  };
  for (const auto& [keys, painted] : cases) {
    TestBed bed(keys);
    editLandscape(bed.game);
    for (int y = 0; y < TerrainMap::kHeight; ++y) {
      for (int x = 0; x < TerrainMap::kWidth; ++x) {
        const auto found = painted.find({y, x});
        const int expected = found == painted.end() ? 0 : found->second;
        EXPECT_EQ(bed.game.state.terrainMap.at(x, y), expected) << keys << " at row " << y << ", column " << x;
        // The war's landscape is the one the editor made.
        EXPECT_EQ(bed.game.state.boardTerrain.at(x, y), expected) << keys << " at row " << y << ", column " << x;
      }
    }
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << keys;
    EXPECT_EQ(bed.screens.text.foreground(), 7) << keys;
  }
}

TEST(LandscapeEditor, EndLeavesNoCursorMarkOnTheBoard) {
  TestBed bed("6660");
  editLandscape(bed.game);
  EXPECT_EQ(bed.screens.text.cell(3, 5), (Cell{32, terrain::kOpenLand}));
}

}  // namespace
}  // namespace tarvos::testing
