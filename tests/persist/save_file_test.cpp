// The save file: its six sections in their order, the round trip, and files that cannot be
// a saved game.
#include "persist/save_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "persist/sample_game.h"
#include "platform/cp437.h"

namespace tarvos::testing {
namespace {

std::vector<std::string> linesOf(const std::string& data) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = data.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(data.substr(start, end - start));
  }
  EXPECT_EQ(start, data.size()) << "the last line ends with CR LF";
  return lines;
}

TEST(SaveFile, WrittenReadAndWrittenAgainIsTheSameFileOf1563Lines) {
  const GameState original = sampleState();
  const std::string written = encodeSave(original);
  EXPECT_EQ(linesOf(written).size(), static_cast<size_t>(kSaveFileLines));

  GameState loaded;
  ASSERT_EQ(decodeSave(written, loaded), "");
  // Every field the file carries comes back; the sample holds nothing it does not carry.
  EXPECT_TRUE(loaded == original);
  EXPECT_EQ(loaded.army(kRed, 1).motivation, 7.3f);
  EXPECT_EQ(encodeSave(loaded), written);
}

TEST(SaveFile, SectionsStandInTheirOrderWithBlueBeforeRedWhereTheFileSaysSo) {
  GameState state = sampleState();
  state.history(kBlue, kRecordedRounds) = RoundRecord{2, 700, 0.5f};
  const auto lines = linesOf(encodeSave(state));
  ASSERT_EQ(lines.size(), static_cast<size_t>(kSaveFileLines));

  EXPECT_EQ(lines[0], "\"Welt1\",\"Blau\",\"Rot\",.300000011920929,12");
  // The armies: red king first, three lines each.
  EXPECT_EQ(lines[1], "7.300000190734863,11,30,147");
  EXPECT_EQ(lines[2], "4,3,\"" + "König & seine Leibwache"_cp + "\"");
  EXPECT_EQ(lines[3], "0");
  EXPECT_EQ(lines[1 + 3 * 26], "1.299999952316284,12,30,147");  // blue king
  // The landscape, row by row from y = 1, each row from x = 1.
  const auto terrainLine = [](int x, int y) { return 157 + (y - 1) * 76 + (x - 1); };
  EXPECT_EQ(lines[terrainLine(10, 5)], "12");
  EXPECT_EQ(lines[terrainLine(66, 15)], "9");
  EXPECT_EQ(lines[terrainLine(40, 3)], "6");
  EXPECT_EQ(lines[1449], "1,2,3,4,5,6");
  EXPECT_EQ(lines[1450], "7,8,9,10,12,11");
  EXPECT_EQ(lines[1451], "5.599999904632568,2959,5");  // red, round 1
  EXPECT_EQ(lines[1451 + 12], "0,0,0");                  // red, round 13: not played yet
  EXPECT_EQ(lines[1451 + 56], "5.699999809265137,2958,3");  // blue, round 1
  EXPECT_EQ(lines[1562], ".5,700,2");                       // blue, round 56
}

// A name with a double quote would end its text item early and shift every later item.
TEST(SaveFile, DoubleQuoteInANameIsWrittenAsAnApostropheSoTheGameCanBeLoaded) {
  GameState state = sampleState();
  state.redKingName = "Ab\"c";
  state.army(kBlue, 3).typeName = "Gen\"eral";
  const std::string written = encodeSave(state);
  EXPECT_EQ(linesOf(written)[0], "\"Welt1\",\"Blau\",\"Ab'c\",.300000011920929,12");

  GameState loaded;
  ASSERT_EQ(decodeSave(written, loaded), "");
  EXPECT_EQ(loaded.redKingName, "Ab'c");
  EXPECT_EQ(loaded.army(kBlue, 3).typeName, "Gen'eral");
  EXPECT_EQ(loaded.counters(kBlue).battleWins, 12);
  EXPECT_EQ(encodeSave(loaded), written);
}

TEST(SaveFile, BlinkDelayAboveOneSecondIsReadAsOneLikeAtTheGameStart) {
  std::string data = encodeSave(sampleState());
  data.replace(data.find(".300000011920929"), 16, "2.5");
  GameState loaded;
  ASSERT_EQ(decodeSave(data, loaded), "");
  EXPECT_EQ(loaded.blinkDelay, 1.0f);
}

// Files that end early or hold a value that cannot be held are not used at all.
TEST(SaveFile, BrokenFilesLeaveTheStateAsItWasAndSayWhy) {
  const std::string good = encodeSave(sampleState());
  const auto lines = linesOf(good);
  auto withLine = [&](size_t index, const std::string& text) {
    std::string data;
    for (size_t i = 0; i < lines.size(); ++i) data += (i == index ? text : lines[i]) + "\r\n";
    return data;
  };
  struct Case {
    const char* what;
    std::string data;
    const char* reason;
  };
  const Case cases[] = {
      {"empty file", "", "endet zu früh"},
      {"names only", "\"Welt1\",\"Blau\",\"Rot\"\r\n", "endet zu früh"},
      {"cut in the armies", good.substr(0, 2000), "endet zu früh"},
      {"cut in the landscape", good.substr(0, good.find("\r\n", 3000)), "endet zu früh"},
      {"last line missing", good.substr(0, good.size() - 7), "endet zu früh"},
      {"round 0", withLine(0, "\"Welt1\",\"Blau\",\"Rot\",.3,0"), "nicht zwischen"},
      {"world name too long", withLine(0, "\"Welt12345\",\"Blau\",\"Rot\",.3,12"), "mehr als 8 Zeichen"},
      {"king's name too long", withLine(0, "\"Welt1\",\"Blau\",\"Rotbart II\",.3,12"), "mehr als 8 Zeichen"},
      {"motivation beyond a real", withLine(1, "1e39,11,30,147"), "zu groß"},
      {"army off the board", withLine(2, "99,3,\"Rot\""), "nicht zwischen"},
      {"terrain code beyond a colour", withLine(157, "300"), "nicht zwischen"},
      // Line 310 is the field in row 3, column 2; line 3 the terrain under red's king.
      {"unknown terrain on a field", withLine(310, "7"), "Zeile 3, Spalte 2 hat die unbekannte Landschaft 7"},
      {"unknown terrain under an army", withLine(3, "5"), "Armee 1 von Rot steht auf der unbekannten Landschaft 5"},
      {"men beyond 16 bits", withLine(1449, "1,2,3,4,40000,6"), "nicht zwischen"},
      {"history cities beyond 16 bits", withLine(1451, "5.5,2959,-99999"), "nicht zwischen"},
  };
  for (const Case& test : cases) {
    GameState state;
    state.worldFileName = "vorher";
    state.roundNumber = 3;
    const GameState before = state;
    const std::string reason = toUtf8(decodeSave(test.data, state));
    EXPECT_NE(reason.find(test.reason), std::string::npos) << test.what << ": " << reason;
    EXPECT_TRUE(state == before) << test.what;
  }
}

}  // namespace
}  // namespace tarvos::testing
