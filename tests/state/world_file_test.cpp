// World files: the exact text form, the tolerant reader, and refusal of values that
// cannot be held.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/cp437.h"
#include "state/world_file.h"

namespace tarvos {
namespace {

GameState sampleWorld() {
  GameState state;
  loadArmyRoster(state);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      army.motivation = 1.0f + 0.3f * static_cast<float>(number);
      army.count = static_cast<int16_t>(number * 3 + side);
      army.row = static_cast<int16_t>(kFirstRow + number % 15);
      // Numbers run to 26, so red stands in columns 4 to 29 and blue in 51 to 76, the last column
      // of the board. A column outside the board would have the whole file refused.
      army.column = static_cast<int16_t>(side == kRed ? 3 + number : 50 + number);
      // This is set without regard to the map below, as the reader does not compare the two.
      army.terrainUnder = static_cast<int16_t>(number % 3 == 0 ? terrain::kForest : 0);
    }
  }
  // 7.3 has no exact 32-bit form, so it shows whether a real survives the trip through text.
  state.army(kRed, 1).motivation = 7.3f;
  state.army(kBlue, 1).typeName = "König, der Zweite"_cp;
  // The commas test that a quoted text is read as one item although commas also separate items.
  for (int line = 1; line <= kStoryLines; ++line) state.story[line] = "Zeile " + std::to_string(line) + ", mit Komma";
  state.story[5] = "";
  // Draws slanting lines that start again every 15 columns, within rows 3 to 17: column 2 puts a
  // city in row 5, column 15 a mountain in row 3.
  for (int x = 2; x <= kLastColumn; ++x) state.terrainMap.at(x, 3 + x % 15) = static_cast<int16_t>(x % 2 ? terrain::kMountain : terrain::kBlueCity);
  return state;
}

// The expected texts carry up to 16 significant digits of the float's exact value, without
// trailing zeros, an exponent or a zero before the point. So 0.3f, which is .30000001192092895...,
// becomes .300000011920929. Infinity and NaN have no such text and are written as 0.
TEST(WorldFile, RealsAreWrittenFromTheirExact32BitValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {7.3f, "7.300000190734863"}, {0.3f, ".300000011920929"}, {0.25f, ".25"}, {7.0f, "7"},
      {5.5f, "5.5"},               {0.0f, "0"},                {-0.5f, "-.5"},  {10.15f, "10.14999961853027"},
      {1e-5f, ".000009999999747378752"},
      {std::numeric_limits<float>::infinity(), "0"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeReal(c.value), c.text) << c.value;
}

TEST(WorldFile, TheDocumentedArmyExampleIsWrittenAsThreeLines) {
  GameState state;
  Army& king = state.army(kRed, 1);
  // The members are name, strength, glyph, count, motivation, row, column and terrain under the
  // army. The file orders them differently: motivation, count, strength, glyph, then column before
  // row, so row 5 and column 10 come out as 10,5.
  king = Army{"König & seine Leibwache"_cp, 30, 147, 50, 7.5f, 5, 10, 0};
  const std::string data = encodeWorld(state);
  // The nested searches find the end of the third line, each starting just past the CRLF before
  // it. The last + 2 keeps that line's own CRLF.
  EXPECT_EQ(data.substr(0, data.find("\r\n", data.find("\r\n", data.find("\r\n") + 2) + 2) + 2),
            "7.5,50,30,147\r\n10,5,\"" + "König & seine Leibwache"_cp + "\"\r\n0\r\n");
}

TEST(WorldFile, WriteReadWriteIsByteForByteTheSame) {
  const GameState original = sampleWorld();
  const std::string data = encodeWorld(original);
  // The last line ends in CRLF too, so counting line feeds counts the lines.
  EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), kWorldFileLines);
  EXPECT_EQ(data.substr(data.size() - 2), "\r\n");
  GameState read;
  ASSERT_EQ(decodeWorld(data, read), "");
  EXPECT_EQ(encodeWorld(read), data);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) EXPECT_EQ(read.army(side, number), original.army(side, number));
  }
  EXPECT_EQ(read.army(kRed, 1).motivation, 7.3f);  // the same 32-bit value
  EXPECT_EQ(read.army(kBlue, 1).typeName, "König, der Zweite"_cp);
  EXPECT_EQ(read.story[3], "Zeile 3, mit Komma");
  EXPECT_EQ(read.story[5], "");
  EXPECT_EQ(read.terrainMap, original.terrainMap);
}

TEST(WorldFile, StoryLineZeroStaysEmpty) {
  GameState state = sampleWorld();
  state.story[0] = "left over";
  GameState read;
  read.story[0] = "left over";
  ASSERT_EQ(decodeWorld(encodeWorld(state), read), "");
  EXPECT_EQ(read.story[0], "");
}

TEST(WorldFile, LineBreaksCarryNoMeaningOnlyTheOrderOfItems) {
  const std::string data = encodeWorld(sampleWorld());
  // Join every army's first two lines into one, and use bare LF in the story.
  std::string joined;
  size_t pos = 0;
  int line = 0;
  while (pos < data.size()) {
    const size_t end = data.find("\r\n", pos);
    joined += data.substr(pos, end - pos);
    ++line;
    const bool armyLine = line <= 156 && line % 3 == 1;
    const bool storyLine = line > 156 && line <= 174;
    joined += armyLine ? "," : storyLine ? "\n" : "\r\n";
    pos = end + 2;
  }
  GameState fromJoined;
  GameState fromPlain;
  ASSERT_EQ(decodeWorld(joined, fromJoined), "");
  ASSERT_EQ(decodeWorld(data, fromPlain), "");
  EXPECT_EQ(fromJoined, fromPlain);
}

TEST(WorldFile, HandEditedNumbersAreRoundedHalvesToEven) {
  GameState state = sampleWorld();
  std::string data = encodeWorld(state);
  // Red army 1's count is the second item of the first line.
  const size_t comma = data.find(',');
  const size_t next = data.find(',', comma + 1);
  // Halves go to the even neighbour, so 6.5 gives 6 and 7.5 gives 8. Blanks around a number are
  // ignored, and text that is no number counts as 0 instead of having the file refused.
  for (const auto& [typed, expected] : {std::pair{"6.5", 6}, {"7.5", 8}, {" 12 ", 12}, {"abc", 0}}) {
    // The front part keeps its comma and the rest begins with the next one, so only the count is
    // replaced.
    std::string edited = data.substr(0, comma + 1) + typed + data.substr(next);
    GameState read;
    ASSERT_EQ(decodeWorld(edited, read), "") << typed;
    EXPECT_EQ(read.army(kRed, 1).count, expected) << typed;
  }
}

TEST(WorldFile, AFileThatCannotBeHeldIsRefusedAndNothingOfItIsUsed) {
  const std::string data = encodeWorld(sampleWorld());
  const size_t firstLineEnd = data.find("\r\n");
  const std::string afterFirstLine = data.substr(firstLineEnd);
  // Starts at the comma after red army 1's column, the first item of the second line. Put between
  // head and this, a new column is the only change to the file.
  const std::string afterColumn = data.substr(data.find(',', firstLineEnd + 2));
  const std::string head = data.substr(0, firstLineEnd + 2);
  // Each case breaks one thing. The numbers lie just past a limit or clearly beyond it: column 77
  // and row 18 are one past the board's last, 40000 exceeds the 32767 of a signed 16-bit value,
  // and 1e39 exceeds the largest float, about 3.4e38.
  const struct {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty file", ""},
      {"ends in the army section", data.substr(0, 200)},
      {"ends in the story", data.substr(0, data.find("Zeile 4"))},
      {"ends in the landscape", data.substr(0, data.size() - 40)},
      {"glyph above 255", "7,50,30,256" + afterFirstLine},
      {"count beyond 16 bits", "7,40000,30,147" + afterFirstLine},
      {"motivation beyond a real", "1e39,50,30,147" + afterFirstLine},
      {"column off the board", head + "77" + afterColumn},
      {"column in the frame", head + "1" + afterColumn},
      {"row off the board", data.substr(0, data.find(',', firstLineEnd + 2) + 1) + "18" +
                                data.substr(data.find(',', data.find(',', firstLineEnd + 2) + 1))},
      {"terrain code above 255", data.substr(0, data.size() - 3) + "256\r\n"},
  };
  for (const auto& c : cases) {
    GameState state;
    // These marks differ from a fresh state, so the comparison below also notices a reader that
    // clears the state before it finds the fault.
    state.worldFileName = "kept";
    state.army(kRed, 1).count = 99;
    const GameState before = state;
    EXPECT_NE(decodeWorld(c.file, state), "") << c.what;
    EXPECT_EQ(state, before) << c.what;
  }
}

// An army that reached a field of a code the rules do not know would find no rule to
// follow, so such a world is refused when it is read, naming the field and the code.
TEST(WorldFile, TerrainCodesTheRulesDoNotKnowOnTheBoardAreRefused) {
  // The codes all fit the range 0 to 255, so it is not the range check that refuses them. Two of
  // the fields are the board's corners, column 2 in row 3 and column 76 in row 17, which shows
  // that the check reaches its edges.
  const struct {
    int x, y, code;
    const char* reason;
  } fields[] = {
      {10, 10, 13, "Feld in Zeile 10, Spalte 10 hat die unbekannte Landschaft 13"},
      {2, 3, 3, "Feld in Zeile 3, Spalte 2 hat die unbekannte Landschaft 3"},
      {76, 17, 255, "Feld in Zeile 17, Spalte 76 hat die unbekannte Landschaft 255"},
  };
  for (const auto& field : fields) {
    GameState world = sampleWorld();
    world.terrainMap.at(field.x, field.y) = static_cast<int16_t>(field.code);
    GameState read;
    // The reason comes in code page 437 and is turned into UTF-8 to match the literals here. It
    // may hold more text around the expected part.
    EXPECT_NE(toUtf8(decodeWorld(encodeWorld(world), read)).find(field.reason), std::string::npos) << field.reason;
  }
  GameState world = sampleWorld();
  // Blue army 7 has 23 men in the sample (7 * 3 + 2), so it is alive and the code under it counts.
  // The map itself stays valid, which leaves the army as the only ground for refusal.
  world.army(kBlue, 7).terrainUnder = 5;
  GameState read;
  EXPECT_NE(toUtf8(decodeWorld(encodeWorld(world), read)).find("Armee 7 von Blau steht auf der unbekannten Landschaft 5"),
            std::string::npos);
}

TEST(WorldFile, EveryCodeOutsideTheBoardFieldsAndDeadArmiesAreKept) {
  GameState world = sampleWorld();
  // An army without men is still written with its three lines, since the reader goes by the order
  // of items.
  world.army(kBlue, 7).count = 0;
  world.terrainMap.at(1, 10) = 13;   // the frame column left of the board
  world.terrainMap.at(40, 1) = 200;  // rows above the board
  world.terrainMap.at(40, 2) = 3;
  // These codes are known to the rules and must pass on the board itself. Each goes to its own
  // column of row 5, code 12 to column 32 for instance.
  for (int code : {0, 2, 6, 4, 1, 12, 9}) world.terrainMap.at(20 + code, 5) = static_cast<int16_t>(code);
  GameState read;
  ASSERT_EQ(decodeWorld(encodeWorld(world), read), "");
  EXPECT_EQ(read.army(kBlue, 7).count, 0);
  EXPECT_EQ(read.terrainMap, world.terrainMap);
}

}  // namespace
}  // namespace tarvos

namespace tarvos {
namespace {

// A double quote kept inside a text would end it early and shift the items after it. The change is
// lasting: the text reads back with apostrophes, and writing it again gives the same bytes.
TEST(WorldFile, AQuoteInsideATextIsWrittenAsAnApostropheSoTheFileStaysReadable) {
  GameState state = sampleWorld();
  state.army(kBlue, 16).typeName = "Drachen \"Feuer\"";
  state.story[2] = "Er sagte \"Halt\", und alle blieben stehen.";
  const std::string written = encodeWorld(state);
  GameState read;
  ASSERT_EQ(decodeWorld(written, read), "");
  EXPECT_EQ(read.army(kBlue, 16).typeName, "Drachen 'Feuer'");
  EXPECT_EQ(read.story[2], "Er sagte 'Halt', und alle blieben stehen.");
  EXPECT_EQ(read.terrainMap, state.terrainMap);  // nothing after the quotes was shifted
  EXPECT_EQ(encodeWorld(read), written);
}

}  // namespace
}  // namespace tarvos
