// The whole editor: a small world built through every screen, checked byte for byte in the
// file it writes, and built from the main menu with second thoughts on the way.
#include "editor/world_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_keys.h"
#include "flow/program.h"
#include "platform/program_end.h"
#include "state/items.h"
#include "state/world_file.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Red army n goes n fields right along the top row and one down, to row 4, column 2 + n;
// blue army n two down and n right, to row 5, column 2 + n. No army crosses another.
std::string placeEveryArmyInTwoRows() {
  std::string keys;
  for (int number = 1; number <= kArmiesPerSide; ++number) keys += repeated("6", number) + "2\r";
  for (int number = 1; number <= kArmiesPerSide; ++number) keys += "22" + repeated("6", number) + "\r";
  return keys;
}

// A forest at row 3, column 4, the red capital below it and the blue capital below that.
const char* const kLandscapeKeys = "66w2-2+0";

std::string smallWorldKeys() {
  return std::string(kLandscapeKeys) +
         "7.3\r100.5\r" + sameValues("5", "50", 2 * kArmiesPerSide - 2) + "10.01\r1\r0.6\r" + "j\r" +
         placeEveryArmyInTwoRows() + "n\r" +
         "Es war einmal ein \"Reich\", fern.\r" "Zwei Könige\r" + repeated("\r", kStoryLines - 2) + "n\r" +
         "welt\r";
}

TEST(WorldEditor, WritesExactlyTheWorldThatWasTyped) {
  TestBed bed(smallWorldKeys());
  runWorldEditor(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);

  // The red king, as the file must show him.
  std::string expected = "7.300000190734863,100,30,147\r\n3,4,\"K\x94nig & seine Leibwache\"\r\n0\r\n";
  ItemWriter out;
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      if (side == kRed && number == 1) continue;
      const RosterEntry& type = rosterEntry(number);
      const bool last = side == kBlue && number == kArmiesPerSide;
      out.real(last ? 1.0f : 5.0f).integer(last ? 1 : 50).integer(type.strength).integer(type.glyph).endLine();
      out.integer(2 + number).integer(side == kRed ? 4 : 5).text(fromUtf8(type.typeName)).endLine();
      // Army 2 of each side stands on its own capital.
      out.integer(number == 2 ? (side == kRed ? 12 : 9) : 0).endLine();
    }
  }
  expected += out.take();
  expected += "\"Es war einmal ein 'Reich', fern.\"\r\n\"Zwei K\x94nige\"\r\n" + repeated("\"\"\r\n", kStoryLines - 2);
  for (int y = 1; y <= 17; ++y) {
    for (int x = 1; x <= 76; ++x) {
      const char* code = "0";
      if (x == 4 && y == 3) code = "2";
      if (x == 4 && y == 4) code = "12";
      if (x == 4 && y == 5) code = "9";
      expected += std::string(code) + "\r\n";
    }
  }
  EXPECT_EQ(bed.files.list("tvr"), std::vector<std::string>{"welt.tvr"});
  const auto written = bed.files.get("welt.tvr");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, expected);
  EXPECT_EQ(bed.lineText(1), "");  // back to the menu on a cleared screen
}

TEST(WorldEditor, MenuChoiceTwoBuildsAWorldThatCanBeReadBack) {
  TestBed bed("2\r");
  // Landscape: a mountain that is driven over and erased, a forest, both capitals and
  // two cities.
  bed.type("g6466w6-2b4r2+0");
  // Values: the red king's count is typed out of range first; the first answer is "n".
  bed.type("9\r101\r80\r" + sameValues("6", "30", 2 * kArmiesPerSide - 1) + "n\r");
  bed.type("8\r80\r" + sameValues("6", "30", 2 * kArmiesPerSide - 1) + "j\r");
  // Positions: placed once, "j", then placed differently.
  bed.type(enterForEveryArmy() + "j\r");
  bed.type(placeEveryArmyInTwoRows() + "n\r");
  // Story: only two lines, a quote in the first.
  bed.type("Der \"Anfang\"\rDas Ende\r" + repeated("\r", kStoryLines - 2) + "n\r");
  bed.type("meine\r");
  EXPECT_THROW(runMainMenu(bed.game), ProgramEnd);  // the menu waits again
  EXPECT_EQ(bed.textAt(2, 1, 18), "│ Tarvos - Realm │");

  const auto data = bed.files.get("meine.tvr");
  ASSERT_TRUE(data);
  GameState world;
  ASSERT_EQ(decodeWorld(*data, world), "");
  const struct {
    int row;
    int column;
    int code;
  } fields[] = {{3, 2, 0}, {3, 3, 0}, {3, 4, 2}, {3, 5, 12}, {4, 5, 1}, {4, 4, 4}, {5, 4, 9}, {5, 5, 0}};
  for (const auto& [row, column, code] : fields) {
    EXPECT_EQ(world.terrainMap.at(column, row), code) << row << "," << column;
  }
  const Army& redKing = world.army(kRed, 1);
  EXPECT_EQ(redKing.motivation, 8.0f);
  EXPECT_EQ(redKing.count, 80);
  EXPECT_EQ(redKing.typeName, "K\x94nig & seine Leibwache");
  EXPECT_EQ(redKing.row, 4);
  EXPECT_EQ(redKing.column, 3);
  const Army& blueGeneral = world.army(kBlue, 3);
  EXPECT_EQ(blueGeneral.count, 30);
  EXPECT_EQ(blueGeneral.glyph, 157);
  EXPECT_EQ(blueGeneral.row, 5);
  EXPECT_EQ(blueGeneral.column, 5);
  EXPECT_EQ(world.army(kRed, 2).terrainUnder, terrain::kRedCity);   // row 4, column 4
  EXPECT_EQ(world.army(kBlue, 2).terrainUnder, terrain::kBlueCapital);
  EXPECT_EQ(world.story[1], "Der 'Anfang'");
  EXPECT_EQ(world.story[2], "Das Ende");
  EXPECT_EQ(world.story[3], "");
}

}  // namespace
}  // namespace tarvos::testing
