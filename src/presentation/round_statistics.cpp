// round_statistics.cpp: the men totals of both sides and one history record per side and
// round, counted on the board as it stands.
#include "presentation/round_statistics.h"

#include <algorithm>
#include <cfloat>

#include "screen/board.h"
#include "screen/sound.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// The mean motivation of the side's armies with men. A side without a living army has
// none to speak of: it is recorded as 0, so its curve drops to the foot of its frame.
float averageMotivationOf(const GameState& state, int side) {
  double sum = 0;
  int living = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    const Army& army = state.army(side, number);
    if (army.count <= 0) continue;
    sum += army.motivation;
    ++living;
  }
  if (living == 0) return 0;
  return static_cast<float>(std::clamp(sum / living, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

template <typename Visit>
void forEachArmyWithMen(Game& game, Visit visit) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      if (game.state.army(side, number).count > 0) visit(side, number);
    }
  }
}

// The side whose city or capital a field shows, or 0.
int cityOwner(uint8_t character, uint8_t attribute) {
  if (character != glyph::kBlock) return 0;
  if (attribute == terrain::kRedCapital || attribute == terrain::kRedCity) return kRed;
  if (attribute == terrain::kBlueCapital || attribute == terrain::kBlueCity) return kBlue;
  return 0;
}

}  // namespace

void recordRoundStatistics(Game& game) {
  GameState& state = game.state;
  const int round = state.roundNumber;
  const bool recorded = round >= 1 && round <= kRecordedRounds;

  for (int side = kRed; side <= kBlue; ++side) {
    SideCounters& counters = state.counters(side);
    counters.currentMen = state.menOf(side);
    counters.countDeadMen();
    if (recorded) {
      state.history(side, round).men = counters.currentMen;
      state.history(side, round).averageMotivation = averageMotivationOf(state, side);
    }
  }

  if (round > kRecordedRounds) {
    // The history is full: the players are only told which round they are in.
    clearMessageArea(game);
    TextScreen& screen = game.text();
    screen.setColour(kLightGrey, kBlack);
    screen.printLineAt(20, 1, game.tr("Spielrunde : %s", {formatNumber(round)}));
    beep(game);
    game.pause(4);
    clearMessageArea(game);
    return;
  }
  if (!recorded) return;

  // Cities are counted on the board with the armies off it, so that a city with an army
  // on it counts for the side whose colour the field has.
  int cities[2] = {0, 0};
  forEachArmyWithMen(game, [&](int side, int number) { eraseArmy(game, side, number); });
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const int owner = cityOwner(characterAt(game, row, column), attributeAt(game, row, column));
      if (owner != 0) ++cities[owner - 1];
    }
  }
  forEachArmyWithMen(game, [&](int side, int number) { drawArmy(game, side, number); });
  state.history(kRed, round).cities = static_cast<int16_t>(cities[0]);
  state.history(kBlue, round).cities = static_cast<int16_t>(cities[1]);
}

}  // namespace tarvos
