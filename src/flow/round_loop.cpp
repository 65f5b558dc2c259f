// round_loop.cpp: one round of the war: the year, the orders of both kings, the movement.
#include "flow/round_loop.h"

#include "battle/movement.h"
#include "flow/order_entry.h"
#include "persist/save_game.h"
#include "platform/cp437.h"
#include "presentation/round_statistics.h"
#include "presentation/victory.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/sound.h"

namespace tarvos {
namespace {

// The four years of the cycle and where the header shows them.
struct YearLabel {
  int column;
  const char* name;
};
constexpr YearLabel kYears[kSunYear] = {
    {2, N_("Mondjahr")}, {21, N_("Mondjahr")}, {41, N_("Mondjahr")}, {61, N_("Sonnenjahr")}};

void showYearHeader(Game& game) {
  TextScreen& screen = game.text();
  screen.setColour(kDarkGrey, kBlack);
  for (const YearLabel& year : kYears) {
    screen.printAt(1, year.column, game.tr(year.name));
  }
  const int phase = game.state.yearPhase;
  screen.setColour(phase == kSunYear ? kYellow : kWhite, kLightGrey);
  screen.printAt(1, kYears[phase - 1].column, game.tr(kYears[phase - 1].name));
}

void showKingsBanner(Game& game, int side) {
  TextScreen& screen = game.text();
  screen.locate(21, 2);
  if (side == kRed) {
    screen.setColour(kWhite, kDarkRed);
    screen.print(game.tr(" Der rote König gibt nun seine Order ! "));
  } else {
    screen.setColour(kWhite, kDarkBlue);
    screen.print(game.tr(" Der blaue König gibt nun seine Order ! "));
  }
}

void takeOrders(Game& game, int side) {
  game.ask(Question::Kind::Orders, side);
  // The other king gave up instead of giving his orders.
  if (game.turns != nullptr && game.turns->winnerByOtherGivingUp()) return;
  showKingsBanner(game, side);
  gridOff(game);
  beep(game);
  // The call to the king is part of the round's rhythm: the pace shortens it too.
  game.pause(0.5);
  beep(game);
  waitForKey(game);
  enterKingsOrders(game, side);
  clearMessageArea(game);
  game.ask(Question::Kind::TurnEnds, side);
}

}  // namespace

std::optional<Victory> runRound(Game& game) {
  GameState& state = game.state;
  // A phase outside the cycle (none is ever stored) starts it again with a moon year.
  state.yearPhase = static_cast<int16_t>(state.yearPhase >= 1 && state.yearPhase < kSunYear ? state.yearPhase + 1 : 1);
  state.stepsThisRound = static_cast<int16_t>(stepsForYear(state.yearPhase));
  showYearHeader(game);

  clearMessageArea(game);
  game.text().setColour(kWhite, kLightGrey);
  game.text().printAt(21, 2, game.tr(" Truppenorder / Bewegung "));

  state.resetOrders();
  ++state.roundNumber;
  recordRoundStatistics(game);
  if (const auto victory = offerSave(game)) return victory;

  // Which king types first changes nothing but the screen he sees meanwhile: the orders
  // are all in before the march.
  const int first = game.turns != nullptr ? game.turns->firstToOrder() : kRed;
  for (const int side : {first, otherSide(first)}) {
    takeOrders(game, side);
    if (const auto winner = game.turns != nullptr ? game.turns->winnerByOtherGivingUp() : std::nullopt) {
      return Victory{*winner, false};
    }
  }

  return runMovementPhase(game);
}

void runRounds(Game& game) {
  for (;;) {
    if (const auto victory = runRound(game)) endWar(game, *victory);
  }
}

void endWar(Game& game, const Victory& victory) {
  game.ask(Question::Kind::WarEnds);
  // A war that is decided leaves nothing to keep when the program ends.
  game.warAtLastSavePrompt.clear();
  if (victory.capitalStormed) recordRoundStatistics(game);
  showVictoryAndAnalysis(game, victory.winner);
}

}  // namespace tarvos
