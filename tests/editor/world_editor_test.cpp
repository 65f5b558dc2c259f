// The whole editor: a small world built through every screen, checked byte for byte in the
// file it writes, and built from the main menu with second thoughts on the way and then
// played from the menu.
#include "editor/world_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  return std::string(" ") + kLandscapeKeys +  // a key after the opening screen
         "7.3\r100.5\r" + sameValues("5", "50", 2 * kArmiesPerSide - 2) + "10.01\r1\r0.6\r" + "j\r" +
         placeEveryArmyInTwoRows() + "n\r" +
         "Es war einmal ein \"Reich\", fern.\r" "Zwei Könige\r" + repeated("\r", kStoryLines - 2) + "n\r" +
         "welt\r";
}

// Where Esc is pressed: after the opening screen's key, in the landscape, in the middle of
// a number, while placing the armies, in the story and at the file name.
std::vector<size_t> escapePoints() {
  const std::string keys = smallWorldKeys();
  return {1, 4, keys.find("100.5") + 2, keys.find("j\r") + 5, keys.find("Zwei"), keys.rfind("welt") + 2};
}

TEST(WorldEditor, EscThenJLeavesAtAnyStepWritingNothing) {
  for (const size_t point : escapePoints()) {
    std::string keys = smallWorldKeys();
    keys.insert(point, "\x1bj");
    keys.resize(point + 2);
    TestBed bed(keys);
    std::string question;
    bed.frontend.onBlock([&] {
      if (bed.lineText(25).find("Editor verlassen") != std::string::npos) question = bed.lineText(25);
    });
    runWorldEditor(bed.game);
    EXPECT_EQ(question, " Editor verlassen ? (j/n)") << point;
    EXPECT_TRUE(bed.files.list("tvr").empty()) << point;
    for (int line = 1; line <= kScreenLines; ++line) EXPECT_EQ(bed.lineText(line), "") << point << " line " << line;
  }
}

TEST(WorldEditor, EscThenNPutsTheScreenBackAndTheWorldIsTheSame) {
  TestBed plain(smallWorldKeys());
  runWorldEditor(plain.game);
  for (const size_t point : escapePoints()) {
    std::string keys = smallWorldKeys();
    keys.insert(point, "\x1bn");
    const size_t total = parseKeyScript(keys).size();
    const size_t beforeEscape = parseKeyScript(keys.substr(0, point)).size();
    TestBed bed(keys);
    std::vector<Cell> before, after;
    bed.frontend.onBlock([&] {
      const size_t typed = total - bed.frontend.keysLeft();
      const auto& cells = bed.screens.text.cells();
      if (typed == beforeEscape) before.assign(cells.begin(), cells.end());
      if (typed == beforeEscape + 2) after.assign(cells.begin(), cells.end());
    });
    runWorldEditor(bed.game);
    EXPECT_EQ(bed.frontend.keysLeft(), 0u) << point;
    EXPECT_EQ(bed.files.get("welt.tvr"), plain.files.get("welt.tvr")) << point;
    ASSERT_FALSE(before.empty()) << point;
    EXPECT_TRUE(before == after) << point << ": the screen is as it was before Esc";
  }
}

TEST(WorldEditor, WritesExactlyTheWorldThatWasTyped) {
  TestBed bed(smallWorldKeys());
  std::string firstScreen;
  bed.frontend.onBlock([&] {
    if (firstScreen.empty()) firstScreen = bed.lineText(5);
  });
  runWorldEditor(bed.game);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_EQ(firstScreen, "                    User - Genesis - Routine") << "the editor opens with its steps";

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

TEST(WorldEditor, WorldMadeWithMenuChoiceTwoIsPlayedWithMenuChoiceThree) {
  TestBed bed("2\r");
  bed.type("x");  // the opening screen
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
  // The game on it: the world, the blink delay, the kings' names (blue first), a key after
  // the story and one after the bare landscape; then the first round waits for orders.
  bed.type("3\rmeine\r0.3\rBlau\rRot\r" " " " ");

  bool menuAgain = false;
  std::vector<std::string> story;
  std::vector<Cell> landscape;
  bed.frontend.onBlock([&] {
    if (bed.lineText(2) == "│ Tarvos - Realm │" && bed.textAt(15, 21, 2) == "? ") menuAgain = true;
    if (bed.lineText(1) == "The Story :" && story.empty()) {
      for (int line = 5; line <= 7; ++line) story.push_back(bed.lineText(line));
    }
    if (bed.textAt(3, 2, 1) == "┌" && bed.lineText(1).empty() && landscape.empty()) {
      for (int row = 3; row <= 5; ++row) {
        for (int column = 2; column <= 5; ++column) landscape.push_back(bed.screens.text.cell(row, column));
      }
    }
  });
  EXPECT_TRUE(runsOutOfKeys(bed, [&] { runMainMenu(bed.game); }));  // at the first orders
  EXPECT_TRUE(menuAgain);

  const auto data = bed.files.get("meine.tvr");
  ASSERT_TRUE(data);
  GameState written;
  ASSERT_EQ(decodeWorld(*data, written), "");
  EXPECT_EQ(written.story[1], "Der 'Anfang'");

  EXPECT_EQ(story, (std::vector<std::string>{"Der 'Anfang'", "Das Ende", ""}));
  const Cell open{32, 0};
  const Cell forest{219, 2};
  const Cell redCapital{219, 12};
  const Cell redCity{219, 4};
  const Cell blueCity{219, 1};
  const Cell blueCapital{219, 9};
  EXPECT_EQ(landscape, (std::vector<Cell>{open, open, forest, redCapital,      // row 3 from column 2
                                          open, open, redCity, blueCity,       // row 4
                                          open, open, blueCapital, open}));    // row 5

  const GameState& state = bed.game.state;
  EXPECT_EQ(state.roundNumber, 1);
  EXPECT_EQ(state.worldFileName, "meine");
  const Army& redKing = state.army(kRed, 1);
  EXPECT_EQ(redKing.motivation, 8.0f);
  EXPECT_EQ(redKing.count, 80);
  EXPECT_EQ(redKing.typeName, "K\x94nig & seine Leibwache");
  EXPECT_EQ(state.counters(kRed).initialMen, 80 + 25 * 30);
  EXPECT_EQ(state.counters(kBlue).initialMen, 26 * 30);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      EXPECT_EQ(army.row, side == kRed ? 4 : 5) << side << "/" << number;
      EXPECT_EQ(army.column, 2 + number) << side << "/" << number;
      EXPECT_EQ(bed.screens.text.cell(army.row, army.column), (Cell{static_cast<uint8_t>(army.glyph),
                                                                    static_cast<uint8_t>(sideColour(side))}))
          << side << "/" << number;
    }
  }
  EXPECT_EQ(state.army(kRed, 2).terrainUnder, terrain::kRedCity);
  EXPECT_EQ(state.army(kRed, 3).terrainUnder, terrain::kBlueCity);
  EXPECT_EQ(state.army(kBlue, 2).terrainUnder, terrain::kBlueCapital);
  EXPECT_EQ(state.army(kBlue, 3).terrainUnder, 0);
  EXPECT_EQ(bed.screens.text.cell(3, 4), forest);
}

}  // namespace
}  // namespace tarvos::testing
