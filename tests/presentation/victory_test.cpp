// The victory screen: the winner, the duration, the table of figures, the curves and their
// scale, and the goodbye that ends the program.
#include "presentation/victory.h"

#include <gtest/gtest.h>

#include "persist/sample_game.h"
#include "platform/program_end.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// The text written on the graphics screen at line (1..25) from column (1..80), and the
// colour of its first cell.
std::string graphicsText(const GraphicsScreen& screen, int line, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.textCell(line - 1, c - 1).character);
  return toUtf8(text);
}
int graphicsColour(const GraphicsScreen& screen, int line, int column) {
  return screen.textCell(line - 1, column - 1).colour;
}

// Shows the analysis with one key to take it away; returns the status the program ends with.
int showAnalysis(TestBed& bed, int winner) {
  bed.type(" ");
  try {
    showVictoryAndAnalysis(bed.game, winner);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  ADD_FAILURE() << "the program goes on";
  return -1;
}

// A war of the given length whose every round has these figures for both sides.
GameState steadyWar(int rounds, float motivation, int men, int cities) {
  GameState state = sampleState();
  state.roundNumber = static_cast<int16_t>(rounds);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int round = 1; round <= kRecordedRounds; ++round) {
      state.history(side, round) = RoundRecord{static_cast<int16_t>(cities), static_cast<int16_t>(men), motivation};
    }
  }
  return state;
}

TEST(VictoryScreen, GameDecidedInItsFirstRoundEndsTheProgramAtOnce) {
  TestBed bed;
  bed.game.state = sampleState();
  bed.game.state.roundNumber = 1;
  try {
    showVictoryAndAnalysis(bed.game, kRed);
    FAIL() << "the program goes on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal);
  }
  EXPECT_EQ(bed.screens.mode(), ScreenMode::Text);
  EXPECT_EQ(bed.frontend.elapsedSeconds(), 0);
}

TEST(VictoryScreen, WinnerLineHasTheWinnersNameAndColours) {
  struct Case {
    int winner;
    const char* line;
    int nameColour;
    int sideColour;
  };
  for (const Case& test : {Case{kRed, "Es hat GEWONNEN : King Rot I  (rot)", 12, 4},
                           Case{kBlue, "Es hat GEWONNEN : King Blau I  (blau)", 9, 1}}) {
    TestBed bed;
    bed.game.state = sampleState();
    EXPECT_EQ(showAnalysis(bed, test.winner), exit_status::kNormal);
    const GraphicsScreen& screen = bed.screens.graphics;
    const int length = static_cast<int>(std::string(test.line).size());
    EXPECT_EQ(graphicsText(screen, 1, 3, length), test.line);
    EXPECT_EQ(graphicsColour(screen, 1, 3), test.nameColour);
    EXPECT_EQ(graphicsColour(screen, 1, 3 + length - 2), test.sideColour);
    const int numeral = 3 + static_cast<int>(std::string(test.line).find(" I  ")) + 1;
    EXPECT_EQ(graphicsColour(screen, 1, numeral), test.nameColour) << "\" I  \" still in the name's colour";
  }
}

TEST(VictoryScreen, TableShowsBlueAndRedFiguresInTheirColumnsWhoeverWon) {
  TestBed bed;
  bed.game.state = sampleState();
  bed.game.state.counters(kRed).initialMen = 900;
  bed.game.state.counters(kRed).currentMen = 650;
  bed.game.state.counters(kRed).deadMen = 1;  // out of date: worked out again
  EXPECT_EQ(showAnalysis(bed, kBlue), exit_status::kNormal);
  const GraphicsScreen& screen = bed.screens.graphics;
  EXPECT_EQ(graphicsText(screen, 14, 10, 4), "Blau");
  EXPECT_EQ(graphicsColour(screen, 14, 10), 9);
  EXPECT_EQ(graphicsText(screen, 14, 24, 3), "Rot");
  EXPECT_EQ(graphicsColour(screen, 14, 24), 12);
  struct Row {
    int line;
    const char* blue;
    const char* red;
    const char* label;
  };
  for (const Row& row : {Row{16, " 2 ", " 1 ", "Hptst. gew."}, Row{18, " 2 ", " 250 ", "Tote"},
                         Row{20, " 10 ", " 9 ", "Stadtangriffe"}, Row{22, " 12 ", " 11 ", "SchlachtSiege"}}) {
    const int blueLength = static_cast<int>(std::string(row.blue).size());
    const int redLength = static_cast<int>(std::string(row.red).size());
    const int labelLength = static_cast<int>(std::string(row.label).size());
    EXPECT_EQ(graphicsText(screen, row.line, 12, blueLength), row.blue) << row.label;
    EXPECT_EQ(graphicsColour(screen, row.line, 13), 9) << row.label;
    EXPECT_EQ(graphicsText(screen, row.line, 25, redLength), row.red) << row.label;
    EXPECT_EQ(graphicsColour(screen, row.line, 26), 12) << row.label;
    EXPECT_EQ(graphicsText(screen, row.line, 33, labelLength), row.label);
    EXPECT_EQ(graphicsColour(screen, row.line, 33), 6) << row.label;
  }
  EXPECT_EQ(bed.game.state.counters(kRed).deadMen, 250);
  EXPECT_EQ(bed.game.state.counters(kBlue).deadMen, 2);
  // The dotted grid and the crowns above the columns.
  EXPECT_EQ(screen.pixel(5, 200), 8);
  EXPECT_EQ(screen.pixel(6, 200), 0);
  EXPECT_EQ(screen.pixel(50, 321), 0);
  EXPECT_EQ(screen.pixel(50, 322), 8);
  EXPECT_EQ(screen.pixel(60, 190), 9);
  EXPECT_EQ(screen.pixel(167, 190), 12);
}

TEST(VictoryScreen, DurationCountsEveryRoundWhileTheCurvesStopAfterRound56) {
  TestBed bed;
  bed.game.state = steadyWar(60, 5, 0, 0);
  EXPECT_EQ(showAnalysis(bed, kRed), exit_status::kNormal);
  const GraphicsScreen& screen = bed.screens.graphics;
  EXPECT_EQ(graphicsText(screen, 1, 58, 18), "Dauer : 60  Runden");
  EXPECT_EQ(graphicsColour(screen, 1, 58), 7);
  EXPECT_EQ(graphicsColour(screen, 1, 66), 15);
  EXPECT_EQ(graphicsColour(screen, 1, 70), 7);
  // Motivation 5 at y = 80 from x0 + 5 to x0 + 280, and not a pixel further.
  for (const int x0 : {5, 305}) {
    EXPECT_EQ(screen.pixel(x0 + 5, 80), x0 == 5 ? 12 : 9);
    EXPECT_EQ(screen.pixel(x0 + 280, 80), x0 == 5 ? 12 : 9);
    EXPECT_EQ(screen.pixel(x0 + 281, 80), 0);
    EXPECT_EQ(screen.pixel(x0 + 4, 80), 0);
  }
}

// Motivation: 10 per unit from y = 130; men: 7 pixels per 100 from y = 130; cities: 2
// pixels each from the frame's foot at y = 160.
TEST(VictoryScreen, CurvesAreScaledToTheirFrames) {
  struct Case {
    float motivation;
    int men;
    int cities;
    int motivationY;
    int menY;
    int citiesY;
  };
  const Case cases[] = {
      {10, 1428, 65, 30, 31, 30},
      {1, 1429, 1, 120, 30, 158},
      {0.7f, 1442, 10, 124, 30, 140},  // 0.7 is held as 0.69999998: 6 pixels up
      {5.5f, 1443, 0, 75, 29, 160},
      {12, 2000, 0, 10, -10, 160},      // above the frame; off the screen is not drawn
      {-1, -100, 0, 140, 137, 160},
  };
  for (const Case& test : cases) {
    TestBed bed;
    bed.game.state = steadyWar(3, test.motivation, test.men, 0);
    // The cities curve on its own, so that its fill covers none of the other curves.
    bed.game.state.history(kBlue, 1).cities = bed.game.state.history(kBlue, 2).cities =
        bed.game.state.history(kBlue, 3).cities = static_cast<int16_t>(test.cities);
    EXPECT_EQ(showAnalysis(bed, kRed), exit_status::kNormal);
    const GraphicsScreen& screen = bed.screens.graphics;
    for (int round = 1; round <= 3; ++round) {
      EXPECT_EQ(screen.pixel(5 + 5 * round, test.motivationY), 12) << test.motivation << " round " << round;
      if (test.menY >= 0) {
        EXPECT_EQ(screen.pixel(5 + 5 * round, test.menY), 4) << test.men << " round " << round;
      }
      EXPECT_EQ(screen.pixel(305 + 1 + 5 * round, test.citiesY), 8) << test.cities << " round " << round;
      EXPECT_EQ(screen.pixel(305 + 1 + 5 * round, test.citiesY - 1), 0) << test.cities;
    }
  }
}

TEST(VictoryScreen, AreaUnderTheCityCurveIsFilledWhenTheFirstRoundHoldsCities) {
  TestBed bed;
  bed.game.state = steadyWar(4, 5, 0, 0);
  const int16_t cities[] = {3, 5, 0, 2};
  for (int round = 1; round <= 4; ++round) bed.game.state.history(kRed, round).cities = cities[round - 1];
  EXPECT_EQ(showAnalysis(bed, kRed), exit_status::kNormal);
  const GraphicsScreen& screen = bed.screens.graphics;
  EXPECT_EQ(screen.pixel(12, 157), 8);  // under the first point (11, 154)
  EXPECT_EQ(screen.pixel(16, 153), 8);  // under the second (16, 150)
  EXPECT_EQ(screen.pixel(16, 149), 0);  // above it
  // The fill stops where the curve touches its foot in round 3; round 4's hill stays open.
  EXPECT_EQ(screen.pixel(24, 159), 0);
  EXPECT_EQ(screen.pixel(26, 158), 8);  // the curve itself
}

// With no city in the first rounds the curve lies on its foot, the start of the fill
// outside the area: the analysis must not be painted over.
TEST(VictoryScreen, CityFillIsLeftOutWhenItCouldNotBeContained) {
  TestBed bed;
  bed.game.state = steadyWar(4, 5, 500, 0);
  bed.game.state.history(kRed, 3).cities = 1;
  bed.game.state.history(kRed, 4).cities = 4;
  EXPECT_EQ(showAnalysis(bed, kRed), exit_status::kNormal);
  const GraphicsScreen& screen = bed.screens.graphics;
  EXPECT_EQ(screen.pixel(12, 159), 0);
  EXPECT_EQ(screen.pixel(150, 100), 0);
  EXPECT_EQ(screen.pixel(600, 340), 0);
  EXPECT_EQ(screen.pixel(10, 30), 4);   // the frame
  EXPECT_EQ(screen.pixel(10, 80), 12);  // motivation 5, round 1
  EXPECT_EQ(screen.pixel(26, 152), 8);  // the city curve is drawn all the same
}

TEST(VictoryScreen, TwoWaitingKeysAreDiscardedThenAKeyEndsTheAnalysis) {
  TestBed bed;
  bed.game.state = sampleState();
  bed.frontend.typeAhead("a");
  bed.frontend.typeAhead("b");
  try {
    showVictoryAndAnalysis(bed.game, kBlue);
    FAIL() << "the program goes on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kKeysRanOut) << "the analysis waits for a further key";
  }

  TestBed third;
  third.game.state = sampleState();
  for (const char* key : {"a", "b", "c"}) third.frontend.typeAhead(key);
  try {
    showVictoryAndAnalysis(third.game, kBlue);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal);
  }
  EXPECT_EQ(third.screens.mode(), ScreenMode::Text);
  EXPECT_EQ(third.lineText(1), "");
  EXPECT_EQ(third.lineText(2), "Tarvos-Realm is ready");
  EXPECT_EQ(third.frontend.elapsedSeconds(), 3);
}

}  // namespace
}  // namespace tarvos::testing
