// victory.cpp: the winner, the figures of both sides and the curves of the war on the
// graphics screen, then the goodbye.
#include "presentation/victory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/program_end.h"
#include "screen/drawing.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// Curve points far off the screen are held within this distance, so that a wild figure of
// a hand-made save cannot make a line thousands of screens long; no figure of a real game
// comes near it.
constexpr double kFarOff = 10000;

int pixelCoordinate(double value) { return static_cast<int>(std::clamp(value, -kFarOff, kFarOff)); }

// A coordinate as the curves write it: a blank before it, or the minus sign.
std::string coordinate(int value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }
std::string point(int x, int y) { return coordinate(x) + "," + coordinate(y); }

void printNumber(TextSurface& screen, int line, int column, int colour, long value) {
  screen.setColour(colour);
  screen.printLineAt(line, column, formatNumber(value));
}

void showWinner(Game& game, int winner) {
  TextSurface& screen = game.out();
  const bool red = winner == kRed;
  screen.setColour(sideColour(winner));
  screen.printAt(1, 3, game.tr("Es hat GEWONNEN : King "));
  screen.print(red ? game.state.redKingName : game.state.blueKingName);
  screen.print(" I  ");
  screen.setColour(darkSideColour(winner));
  screen.printLine(red ? game.tr("(rot)") : game.tr("(blau)"));

  screen.setColour(kLightGrey);
  screen.printAt(1, 58, game.tr("Dauer :"));
  screen.setColour(kWhite);
  screen.print(formatNumber(game.state.roundNumber));
  screen.setColour(kLightGrey);
  screen.printLine(game.tr(" Runden"));
}

void drawFramesAndLegend(Game& game) {
  GraphicsScreen& graphics = game.graphics();
  drawLine(graphics, 10, 30, 290, 160, kDarkRed, true);
  drawLine(graphics, 310, 30, 590, 160, kDarkBlue, true);

  graphics.setColour(kDarkGrey);
  const std::string legend[] = {
      "┌───────────────────────────┐"_cp,
      game.tr("│      Motivation/Durchschn.│"),
      game.tr("│      Gesamtanzahl Truppen │"),
      game.tr("│      Anzahl eigener Städte│"),
      "└───────────────────────────┘"_cp,
  };
  for (int i = 0; i < 5; ++i) {
    graphics.printAt(19 + i, 48, legend[i]);
  }
  drawCommands(graphics, "BM 386,275 C12 e4 f e4 f e4");
  drawCommands(graphics, "BM 397,274 C9 e4 f e4 f e4");
  drawCommands(graphics, "BM 389,288 C1 e5 f3 e6");
  drawCommands(graphics, "BM 402,289 C4 e5 f3 e6");
  drawCommands(graphics, "BM 390,304 C8 u4 r6 d r6 u2 r6 d3 r6 d2 l23");
  floodFill(graphics, 392, 303, kDarkGrey, kDarkGrey);
}

void drawTable(Game& game) {
  GraphicsScreen& graphics = game.graphics();
  const GameState& state = game.state;
  drawLine(graphics, 5, 200, 350, 200, kDarkGrey, false, 0xAAAA);
  drawLine(graphics, 50, 190, 50, 322, kDarkGrey, false, 0xAAAA);
  drawLine(graphics, 155, 190, 155, 322, kDarkGrey, false, 0xAAAA);

  drawCommands(graphics, "BM 57,192 C9 u4 f2 e2 f2 e2 d4 l8");
  floodFill(graphics, 58, 191, kLightBlue, kLightBlue);
  drawCommands(graphics, "BM 164,192 C12 u4 f2 e2 f2 e2 d4 l8");
  floodFill(graphics, 165, 191, kLightRed, kLightRed);

  graphics.setColour(kLightBlue);
  graphics.printLineAt(14, 10, state.blueKingName);
  graphics.setColour(kLightRed);
  graphics.printLineAt(14, 24, state.redKingName);

  struct Row {
    int line;
    int16_t SideCounters::*figure;
    const char* label;
  };
  const Row rows[] = {
      {16, &SideCounters::capitalMoves, N_("Hptst. gew.")},
      {18, &SideCounters::deadMen, N_("Tote")},
      {20, &SideCounters::cityAttacks, N_("Stadtangriffe")},
      {22, &SideCounters::battleWins, N_("SchlachtSiege")},
  };
  for (const Row& row : rows) {
    printNumber(graphics, row.line, 12, kLightBlue, state.counters(kBlue).*row.figure);
    printNumber(graphics, row.line, 25, kLightRed, state.counters(kRed).*row.figure);
    graphics.setColour(kBrown);
    graphics.printLineAt(row.line, 33, game.tr(row.label));
  }
}

void drawIcons(GraphicsScreen& graphics) {
  // The castle of the capital moves.
  drawCommands(graphics, "BM 10,223 C14 u8 e2 f2 d2 r2 u2 r2 d2 r2 u2 d2 r2 u2 r2 d2 r2 u2 r2 d2");
  drawCommands(graphics, "r2 u2 e2 f2 d8 l24");
  floodFill(graphics, 11, 222, kBrown, kYellow);
  // The cross of the dead.
  drawCommands(graphics, "BM 20,252 u7 l4 u3 r4 u4 r3 d4 r4 d3 l4 d7 l3");
  floodFill(graphics, 21, 251, kBrown, kYellow);
  // Wall and ladder of the attacks on cities.
  drawCommands(graphics, "BM 12,265 C6 r4 u4 r4 d4 r4 u4 r4 d4 r4 u4 r4 d4 r4");
  drawCommands(graphics, "BM 15,276 C14 e16 Br5 g4 Nh3 g4 Nh3 g4 Nh3 g4 Nh3 g");
  // The sword of the battles won.
  drawCommands(graphics, "BM 16,311 e16 l10 d f d2 g d l2 d r4");
  floodFill(graphics, 26, 298, kBrown, kYellow);
}

void drawCurves(Game& game, int side) {
  GraphicsScreen& graphics = game.graphics();
  const GameState& state = game.state;
  const int x0 = side == kRed ? 5 : 305;
  const int rounds = std::min<int>(state.roundNumber, kRecordedRounds);

  const std::string motivationColour = side == kRed ? "C12" : "C9";
  for (int i = 1; i <= rounds; ++i) {
    const int x = x0 + 5 * i;
    const int y = pixelCoordinate(130 - std::floor(10.0 * state.history(side, i).averageMotivation));
    if (i == 1) drawCommands(graphics, "BM" + point(x, y));
    drawCommands(graphics, motivationColour + " M" + point(x, y));
  }

  const std::string menColour = side == kRed ? "C4" : "C1";
  for (int i = 1; i <= rounds; ++i) {
    const int x = x0 + 5 * i;
    const int y = pixelCoordinate(130 - std::floor(state.history(side, i).men / 100.0 * 7));
    if (i == 1) drawCommands(graphics, "BM" + point(x, y));
    drawCommands(graphics, menColour + " M" + point(x, y));
  }

  const int lastX = x0 + 1 + 5 * rounds;
  int highest = 160;
  for (int i = 1; i <= rounds; ++i) {
    const int x = x0 + 1 + 5 * i;
    const int y = pixelCoordinate(160 - 2.0 * state.history(side, i).cities);
    highest = std::min(highest, y);
    if (i == 1) drawCommands(graphics, "C8 BM" + coordinate(x) + ",160");
    drawCommands(graphics, "M" + point(x, y));
  }
  drawCommands(graphics, "M" + point(lastX, 160));
  drawCommands(graphics, "BM " + std::to_string(x0 + 6) + ",160");
  drawCommands(graphics, "M" + point(lastX, 160));
  // The area under the city curve is filled from just above the foot of the first round.
  // When the first rounds hold no city the curve runs along the base line there and the
  // point lies above it, outside the area: the fill would pour over the whole screen and
  // paint the analysis out in grey. Then the cities are shown by their curve alone.
  floodFillWithin(graphics, x0 + 7, 159, kDarkGrey, kDarkGrey, {x0 + 6, highest, lastX, 160});
}

}  // namespace

void showVictoryAndAnalysis(Game& game, int winner) {
  if (game.state.roundNumber < 2) throw ProgramEnd{exit_status::kNormal, {}};
  // The men lost are worked out again from the counts, whatever the record says.
  for (int side = kRed; side <= kBlue; ++side) game.state.counters(side).countDeadMen();
  game.screens().showGraphics();
  showWinner(game, winner);
  drawFramesAndLegend(game);
  drawTable(game);
  drawIcons(game.graphics());
  drawCurves(game, kRed);
  drawCurves(game, kBlue);

  // Keys pressed while the analysis was drawn must not take it away at once.
  Keyboard& keyboard = game.platform.keyboard;
  for (int i = 0; i < 2; ++i) keyboard.pollKey();
  game.ask(Question::Kind::WarWait);
  keyboard.waitKey();

  game.screens().showText();
  TextScreen& screen = game.text();
  screen.printLine();
  screen.printLine("Tarvos-Realm is ready");
  game.hold(3);
  throw ProgramEnd{exit_status::kNormal, {}};
}

}  // namespace tarvos
