// A whole game, as two players play it: from the start-up screens and menu choice 3
// through the names, the story and many rounds with battles, a conquered city, a capital
// move and the magician's spell, to the victory screen and the end of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/program_end.h"
#include "flow/program.h"
#include "support/files.h"
#include "support/small_war.h"
#include "support/temp_folder.h"

namespace tarvos::testing {
namespace {

TEST(FullGame, FromTheMenuToTheAnalysisOfTheWar) {
  const TempFolder dumps("full-game-dumps");
  TestBed bed("xy3\rkrieg\r0\rBlau\rRot\r", dumps.string());
  bed.files.put("krieg.tvr", smallWarWorld());
  AutoPlayer players(bed, smallWarPlan);

  bool sawStory = false, sawTerrainOnly = false, sawBattle = false, sawRedVictory = false;
  bool sawPanel = false;
  bool sawArmiesAfterSecondKey = false;
  uint8_t redCityAtVictory = 0, oldRedCapitalAtVictory = 0, newRedCapitalAtVictory = 0, spellField = 0;
  std::string winnerLine, durationLine;
  players.onWait = [&] {
    if (bed.screens.mode() == ScreenMode::Graphics) {
      if (bed.game.state.roundNumber == 0) return;  // the names screen
      std::string winner, duration;
      for (int column = 0; column < 40; ++column) winner += static_cast<char>(bed.screens.graphics.textCell(0, column).character);
      for (int column = 57; column < 80; ++column) duration += static_cast<char>(bed.screens.graphics.textCell(0, column).character);
      winnerLine = toUtf8(winner);
      durationLine = toUtf8(duration);
      return;
    }
    if (players.lineHas(1, "The Story :")) sawStory = players.lineHas(5, "Kleiner Krieg , Zeile 1");
    if (bed.game.state.roundNumber == 0 && players.lineHas(3, "┌───")) {
      // The first key shows the bare landscape, the second one the armies.
      if (bed.screens.text.characterAt(10, 6) == glyph::kBlank && bed.screens.text.characterAt(10, 5) == glyph::kBlock) sawTerrainOnly = true;
    }
    if (bed.game.state.roundNumber == 1 && players.lineHas(21, "Spielstand abspeichern")) {
      sawArmiesAfterSecondKey = bed.screens.text.cell(10, 6) == Cell{glyph::kKing, makeAttribute(kLightRed)};
    }
    if (players.lineHas(24, "1=clear-Truppen")) {
      sawPanel = sawPanel || (players.lineHas(20, "│Truppe") && players.lineHas(22, "Ritter"));
    }
    if (players.line(20).substr(0, 4) == " -- " && players.line(20).find(" -- ", 40) != std::string::npos) sawBattle = true;
    if (players.lineHas(22, " R O T     H A T     G E W O N N E N ")) {
      sawRedVictory = true;
      redCityAtVictory = bed.screens.text.attributeAt(kBlueCityRow, kBlueCityColumn);
      oldRedCapitalAtVictory = bed.screens.text.attributeAt(10, 5);
      newRedCapitalAtVictory = bed.screens.text.attributeAt(kRedCityRow, kRedCityColumn);
      spellField = bed.screens.text.attributeAt(3, 2);
    }
  };

  int status = -1;
  try {
    runProgram(bed.game);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  bed.frontend.shutdown();
  const GameState& state = bed.game.state;
  EXPECT_EQ(status, exit_status::kNormal);
  EXPECT_TRUE(sawStory);
  EXPECT_TRUE(sawTerrainOnly);
  EXPECT_TRUE(sawArmiesAfterSecondKey);
  EXPECT_TRUE(sawPanel);
  EXPECT_TRUE(sawBattle);
  EXPECT_EQ(players.spellsCast, 1);
  EXPECT_GE(state.roundNumber, 8);
  EXPECT_EQ(state.redKingName, "Rot");
  EXPECT_EQ(state.blueKingName, "Blau");

  ASSERT_TRUE(sawRedVictory);
  EXPECT_EQ(redCityAtVictory, terrain::kRedCity);        // the conquered city
  EXPECT_EQ(oldRedCapitalAtVictory, terrain::kRedCity);  // the capital moved ...
  EXPECT_EQ(newRedCapitalAtVictory, terrain::kRedCapital);
  EXPECT_EQ(state.counters(kRed).capitalMoves, 1);
  EXPECT_GE(state.counters(kRed).cityAttacks, 1);
  EXPECT_EQ(spellField, terrain::kForest);               // the magician's forest

  // The analysis: the winner line, the duration and curves in both frames.
  EXPECT_EQ(winnerLine.substr(2, 27), "Es hat GEWONNEN : King Rot ");
  EXPECT_NE(durationLine.find(std::to_string(state.roundNumber)), std::string::npos);
  int redCurvePixels = 0, blueCurvePixels = 0;
  for (int y = 31; y < 160; ++y) {
    for (int x = 11; x < 290; ++x) redCurvePixels += bed.screens.graphics.pixel(x, y) == 12;
    for (int x = 311; x < 590; ++x) blueCurvePixels += bed.screens.graphics.pixel(x, y) == 9;
  }
  EXPECT_GT(redCurvePixels, 0);
  EXPECT_GT(blueCurvePixels, 0);
  // The program said goodbye on the text screen.
  EXPECT_EQ(bed.screens.mode(), ScreenMode::Text);
  EXPECT_EQ(bed.lineText(2), "Tarvos-Realm is ready");

  // The dumps of the run show the same: the first screen is the title picture, a text dump
  // shows the battle report with the box of the outcome, the last numbered ones are the
  // analysis and the goodbye's pause, and the final one the goodbye.
  EXPECT_TRUE(std::filesystem::exists(dumps / "0001.png"));
  bool dumpedBattle = false;
  int last = 0;
  const auto numbered = [](int number) {
    return std::string(4 - std::to_string(number).size(), '0') + std::to_string(number);
  };
  for (int number = 1; std::filesystem::exists(dumps / (numbered(number) + ".png")); ++number) {
    last = number;
    const auto text = dumps / (numbered(number) + ".txt");
    if (std::filesystem::exists(text) && fileBytes(text).find("│ -") != std::string::npos &&
        fileBytes(text).find("┌──────────┐") != std::string::npos) {
      dumpedBattle = true;
    }
  }
  EXPECT_TRUE(dumpedBattle);
  EXPECT_GT(last, 100);
  EXPECT_FALSE(std::filesystem::exists(dumps / (numbered(last - 1) + ".txt"))) << "the analysis is on the graphics screen";
  EXPECT_NE(fileBytes(dumps / (numbered(last) + ".txt")).find("Tarvos-Realm is ready"), std::string::npos);
  EXPECT_NE(fileBytes(dumps / "final.txt").find("Tarvos-Realm is ready"), std::string::npos);
}

}  // namespace
}  // namespace tarvos::testing
