// The computer at the keyboard: it names its king, types whole orders and its spell through
// the game's own key handling at its pace, hurries when the person presses a key, and with
// both sides plays a war to its end without anybody.
#include "seat/computer_seats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flow/program.h"
#include "battle/spell.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "persist/save_file.h"
#include "state/world_file.h"
#include "persist/sample_game.h"
#include "support/files.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Orders chosen by the test: every army of the side walks the same letters.
class FixedOrders final : public Commander {
 public:
  explicit FixedOrders(std::string letters) : letters_(std::move(letters)) {}
  ai::RoundPlan planRound(const GameState& state, int side, int, bool) override {
    ai::RoundPlan plan;
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      if (state.army(side, army).alive()) plan.orders[static_cast<size_t>(army - 1)] = letters_;
    }
    return plan;
  }
  std::optional<ai::SpellPlan> planSpell(const GameState&, int) override { return spell; }
  std::optional<ai::SpellPlan> spell;

 private:
  std::string letters_;
};

struct StopHere {};

// The fields where the state's landscape is not what the board shows: a block shows its
// terrain, a blank or a grid dot open land, and an army hides the field its terrainUnder
// keeps. A field under some other mark (a cursor) is not looked at.
std::vector<std::string> landNotAsDrawn(const Game& game) {
  std::vector<std::string> wrong;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const Cell cell = game.text().cell(row, column);
      std::optional<int> drawn;
      if (cell.character == glyph::kBlock) drawn = cell.attribute;
      if (cell.character == glyph::kBlank || cell.character == glyph::kGridDot) drawn = terrain::kOpenLand;
      for (int side = kRed; side <= kBlue; ++side) {
        for (int number = 1; number <= kArmiesPerSide; ++number) {
          const Army& army = game.state.army(side, number);
          if (army.alive() && army.row == row && army.column == column) drawn = army.terrainUnder;
        }
      }
      const int kept = game.state.boardTerrain.at(column, row);
      if (drawn && *drawn != kept) {
        wrong.push_back("row " + std::to_string(row) + ", column " + std::to_string(column) + ": drawn " +
                        std::to_string(*drawn) + ", kept " + std::to_string(kept));
      }
    }
  }
  return wrong;
}

// The machine of a TestBed with the computer's seats among the game's sources of keys.
struct SeatBed {
  SeatBed(std::string_view keys, std::array<Commander*, 2> commanders, ComputerSeats::Timing timing)
      : frontend(screens, HeadlessFrontend::Options{parseKeyScript(keys), {}, {}, nullptr}),
        game(Platform{screens, frontend, frontend, frontend, files}, random),
        seats(game, commanders, timing) {
    files.put("first.tvr", shippedWorldFile("first"));
  }
  void type(std::string_view keys) { frontend.appendScript(parseKeyScript(keys)); }
  std::string line(int number) const { return screenText(screens.text, number, 1, kScreenColumns); }

  Screens screens;
  HeadlessFrontend frontend;
  MemoryFiles files;
  ScriptedRandom random;
  Game game;
  ComputerSeats seats;
};

TEST(ComputerSeats, NamesItsKingAndTypesWholeOrdersAtItsPaceUntilThePersonPressesAKey) {
  struct Run {
    bool personPresses;
    double seconds = 0;
  };
  for (Run run : {Run{false}, Run{true}}) {
    FixedOrders red("nsow0");
    SeatBed bed("xy3\rfirst\r0\rBlau\r", {&red, nullptr}, ComputerSeats::Timing{0.05, 1});
    Game& game = bed.game;
    double startOfRed = 0;
    bed.frontend.onBlock([&] {
      if (bed.line(21).find("Spielstand abspeichern") != std::string::npos) {
        bed.type(" ");
        if (run.personPresses) bed.frontend.typeAhead("x");
        startOfRed = bed.frontend.elapsedSeconds();
      } else if (bed.line(21).find("blaue König") != std::string::npos) {
        run.seconds = bed.frontend.elapsedSeconds() - startOfRed;
        throw StopHere{};
      } else if (bed.frontend.keysLeft() == 0) {
        bed.type(" ");  // the story and the board belong to the person
      }
    });
    EXPECT_THROW(runProgram(game), StopHere);
    EXPECT_EQ(game.state.redKingName, "Rechner");
    EXPECT_EQ(game.state.blueKingName, "Blau");
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      std::string letters;
      for (int step = 1; step <= kMaxSteps; ++step) letters += game.state.order(kRed, army, step);
      EXPECT_EQ(letters, "nsow000000") << "army " << army;
    }
    EXPECT_EQ(bed.seats.keysQueued(), 0u);
    if (run.personPresses) {
      // Only the pauses between the beeps under red's banner (where the key was noticed) and
      // under blue's passed.
      EXPECT_LE(run.seconds, 1.0);
    } else {
      // 26 armies flash 7 times (1.4 seconds) and get 5 letters at 0.05 seconds each.
      EXPECT_GT(run.seconds, 26 * 1.65);
    }
  }
}

TEST(ComputerSeats, CastsTheSpellWithTheCursorKeysOrDeclinesIt) {
  EXPECT_EQ(spellKeys(std::nullopt), "n\r");
  EXPECT_EQ(spellKeys(ai::SpellPlan{5, 4, 'n'}), "j\r2266n");

  FixedOrders blue("00000");
  SeatBed bed("", {nullptr, &blue}, ComputerSeats::Timing{0, 0});
  Game& game = bed.game;
  ASSERT_EQ(decodeWorld(shippedWorldFile("first"), game.state), "");
  drawBoardFrame(game);
  drawTerrain(game);
  drawAllArmies(game);
  // Blue's magician clears the forest at row 4, column 5 of first.tvr.
  ASSERT_EQ(game.text().cell(4, 5), (Cell{glyph::kBlock, terrain::kForest}));
  blue.spell = ai::SpellPlan{4, 5, 'n'};
  // A key the person typed before does not get into the computer's answer.
  bed.frontend.typeAhead("x");
  castMagic(game, kBlue);
  EXPECT_EQ(game.text().cell(4, 5), (Cell{glyph::kBlank, terrain::kOpenLand}));
  // A spell the field does not allow is declined rather than left waiting for keys.
  blue.spell = ai::SpellPlan{4, 5, 'n'};
  castMagic(game, kBlue);
  EXPECT_EQ(bed.seats.keysQueued(), 0u);
  EXPECT_EQ(game.text().cell(4, 5), (Cell{glyph::kBlank, terrain::kOpenLand}));
}

TEST(ComputerSeats, PlaysBothSidesToTheEndOfTheWarWithoutSaving) {
  ComputerKing red(computerSeed(3, kRed)), blue(computerSeed(3, kBlue));
  SeatBed bed("xy3\rfirst\r0\r", {&red, &blue}, ComputerSeats::Timing{0, 1});
  Game& game = bed.game;
  try {
    runProgram(game);
    FAIL() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal) << end.message;
  }
  EXPECT_EQ(game.state.redKingName, "Rechner");
  EXPECT_EQ(game.state.blueKingName, "Maschine");
  EXPECT_GE(game.state.roundNumber, 2);
  EXPECT_NE(bed.line(2).find("Tarvos-Realm is ready"), std::string::npos);
  EXPECT_TRUE(bed.files.list("sps").empty());
}

// The landscape the computer plans from is the one the board shows, at every pause of a
// whole war with its conquests, capital moves and spells, new or loaded from a save.
TEST(ComputerSeats, PlanFromTheLandscapeAsTheBoardShowsItThroughAWholeWar) {
  for (const char* start : {"xy3\rfirst\r0\r", "xy4\rspiel1\rj"}) {
    ComputerKing red(computerSeed(3, kRed)), blue(computerSeed(3, kBlue));
    SeatBed bed(start, {&red, &blue}, ComputerSeats::Timing{0, 1});
    bed.files.put("spiel1.sps", encodeSave(sampleState()));
    int looks = 0;
    int mostFieldsChanged = 0;
    std::vector<std::string> wrong;
    bed.frontend.onPause([&] {
      // The board's top-left corner: the war's board is on the screen.
      if (bed.game.screens().mode() != ScreenMode::Text || bed.screens.text.characterAt(2, 1) != 0xDA) return;
      ++looks;
      if (wrong.empty()) wrong = landNotAsDrawn(bed.game);
      int changed = 0;
      for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int column = kFirstColumn; column <= kLastColumn; ++column) {
          changed += bed.game.state.boardTerrain.at(column, row) != bed.game.state.terrainMap.at(column, row);
        }
      }
      mostFieldsChanged = std::max(mostFieldsChanged, changed);
    });
    EXPECT_THROW(runProgram(bed.game), ProgramEnd);
    EXPECT_GT(looks, 20) << start;
    EXPECT_GT(mostFieldsChanged, 0) << start << ": the war changed nothing of the land";
    EXPECT_TRUE(wrong.empty()) << start << ": " << wrong.size() << " fields, the first " << wrong.front();
  }
}

// The computer thinks with a generator of its own, seeded from the game's: a war of two
// computers of the same level with the same seed is the same war, move for move.
TEST(ComputerSeats, TheSameSeedAndLevelPlayTheSameWar) {
  for (const ai::Level level : {ai::Level::Easy, ai::Level::Normal, ai::Level::Hard}) {
    std::vector<std::string> ends;
    for (int run = 0; run < 2; ++run) {
      ComputerKing red(computerSeed(11, kRed), level), blue(computerSeed(11, kBlue), level);
      SeatBed bed("xy3\rfirst\r0\r", {&red, &blue}, ComputerSeats::Timing{0, 1});
      // Three rounds are enough to tell two wars apart, and keep the hard level quick under
      // the sanitizers.
      bed.frontend.onPause([&] {
        if (bed.game.state.roundNumber > 3) throw StopHere{};
      });
      EXPECT_THROW(runProgram(bed.game), StopHere) << static_cast<int>(level);
      ends.push_back(encodeSave(bed.game.state));
    }
    EXPECT_EQ(ends[0], ends[1]) << static_cast<int>(level);
  }
}

TEST(ComputerSeats, GoesOnWithASavedGameLikeAnyOther) {
  ComputerKing red(computerSeed(5, kRed)), blue(computerSeed(5, kBlue));
  SeatBed bed("xy4\rspiel1\rj", {&red, &blue}, ComputerSeats::Timing{0, 1});
  bed.files.put("spiel1.sps", encodeSave(sampleState()));
  try {
    runProgram(bed.game);
    FAIL() << "the program did not end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal) << end.message;
  }
  // The names are those of the saved game; the war went on from its round 12.
  EXPECT_EQ(bed.game.state.redKingName, "Rot");
  EXPECT_GT(bed.game.state.roundNumber, 12);
  EXPECT_NE(bed.line(2).find("Tarvos-Realm is ready"), std::string::npos);
}

}  // namespace
}  // namespace tarvos::testing
