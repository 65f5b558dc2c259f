// A war saved in the middle and continued in a new run of the program: the board, the
// counters, the names, the blink delay and the round come back, and the analysis at the
// end covers the rounds before the save.
#include <gtest/gtest.h>

#include <array>

#include "flow/program.h"
#include "platform/program_end.h"
#include "support/small_war.h"

namespace tarvos::testing {
namespace {

constexpr int kSaveRound = 7;

// Ends the first run once the game has been saved.
struct StopAfterSaving {};

using BoardCells = std::array<Cell, 15 * 75>;

BoardCells boardOf(const TestBed& bed) {
  BoardCells cells{};
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      cells[(row - kFirstRow) * 75 + column - kFirstColumn] = bed.screens.text.cell(row, column);
    }
  }
  return cells;
}

TEST(SaveAndLoad, AGameSavedInTheMiddleGoesOnInANewRunToItsVictory) {
  // The first run: seven rounds of war, then saved at the prompt of round 7.
  TestBed first("xy3\rkrieg\r0.3\rBlau\rRot\r");
  first.files.put("krieg.tvr", smallWarWorld());
  AutoPlayer firstPlayers(first, smallWarPlan);
  bool saved = false;
  BoardCells boardAtSave{};
  GameState stateAtSave;
  firstPlayers.onWait = [&] {
    const bool prompt = firstPlayers.lineHas(21, "Spielstand abspeichern");
    if (saved && first.frontend.keysLeft() == 0 && !prompt) throw StopAfterSaving{};
    if (prompt && first.game.state.roundNumber == kSaveRound && !saved) {
      boardAtSave = boardOf(first);
      stateAtSave = first.game.state;
      saved = true;
      first.type("jspiel\r");
    }
  };
  EXPECT_THROW(runProgram(first.game), StopAfterSaving);
  ASSERT_TRUE(saved);
  ASSERT_EQ(stateAtSave.counters(kRed).capitalMoves, 1) << "the king moved his capital before the save";
  ASSERT_EQ(boardAtSave[(kBlueCityRow - kFirstRow) * 75 + kBlueCityColumn - kFirstColumn].attribute != terrain::kBlueCity, true)
      << "the blue city was taken before the save";
  const auto file = first.files.get("spiel.sps");
  ASSERT_TRUE(file.has_value());

  // The second run: menu choice 4, the save, "j", and the war goes on.
  TestBed second("xy4\rspiel\rj");
  second.files.put("spiel.sps", *file);
  AutoPlayer secondPlayers(second, smallWarPlan);
  secondPlayers.spellsWanted = 0;  // the forest of the first run stands where a new one would go
  bool checkedBoard = false;
  std::string summary;
  secondPlayers.onWait = [&] {
    if (secondPlayers.lineHas(17, "Correct ? (j/n)")) summary = secondPlayers.line(14);
    if (!checkedBoard && secondPlayers.lineHas(21, "Spielstand abspeichern")) {
      checkedBoard = true;
      const GameState& state = second.game.state;
      EXPECT_EQ(state.roundNumber, kSaveRound);
      EXPECT_EQ(state.yearPhase, 1);  // a loaded game goes on in a moon year
      EXPECT_TRUE(boardOf(second) == boardAtSave) << "the board as it was saved";
      EXPECT_EQ(state.redKingName, "Rot");
      EXPECT_EQ(state.blueKingName, "Blau");
      EXPECT_EQ(state.blinkDelay, 0.3f);
      EXPECT_EQ(state.worldFileName, "krieg");
      for (int side = kRed; side <= kBlue; ++side) {
        EXPECT_TRUE(state.counters(side) == stateAtSave.counters(side)) << side;
        for (int number = 1; number <= kArmiesPerSide; ++number) {
          EXPECT_TRUE(state.army(side, number) == stateAtSave.army(side, number)) << side << "/" << number;
        }
      }
    }
  };
  int status = -1;
  try {
    runProgram(second.game);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, exit_status::kNormal);
  EXPECT_TRUE(checkedBoard);
  EXPECT_NE(summary.find("- Spielrunde :  7"), std::string::npos) << summary;
  const GameState& state = second.game.state;
  EXPECT_GT(state.roundNumber, kSaveRound);
  EXPECT_EQ(second.lineText(2), "Tarvos-Realm is ready");

  // The analysis covers the rounds before the save: they are the first run's records.
  for (int round = 1; round < kSaveRound; ++round) {
    for (int side = kRed; side <= kBlue; ++side) {
      EXPECT_TRUE(state.history(side, round) == stateAtSave.history(side, round)) << side << "/" << round;
    }
  }
  // Round 1's men of red: the first point of the red men curve, drawn as a single pixel.
  const int menY = 130 - static_cast<int>(std::floor(state.history(kRed, 1).men / 100.0 * 7));
  EXPECT_EQ(second.screens.graphics.pixel(10, menY), 4);
}

}  // namespace
}  // namespace tarvos::testing
