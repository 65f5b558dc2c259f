// sample_game.h: a game in the middle of a war, for the tests of the statistics, the
// analysis, saving and loading; and a clock that lets a test look at the screen during a
// timed wait.
#pragma once

#include <functional>

#include "platform/platform.h"
#include "screen/board.h"
#include "state/game.h"
#include "state/game_state.h"

namespace tarvos::testing {

// Every army on a field of its own: red in the columns on the left, blue on the right.
inline void placeArmies(GameState& state) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      army.row = static_cast<int16_t>(kFirstRow + (number - 1) % 15);
      army.column = static_cast<int16_t>((side == kRed ? 4 : 70) + (number - 1) / 15);
    }
  }
}

// Round 12 of a war: all kinds of values in every section of a save file.
inline GameState sampleState() {
  GameState state;
  loadArmyRoster(state);
  placeArmies(state);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = state.army(side, number);
      army.count = static_cast<int16_t>(10 * number + side);
      army.motivation = 1.0f + 0.3f * static_cast<float>(number);
    }
  }
  state.army(kRed, 9).count = 0;  // fallen armies stay in the file
  state.army(kBlue, 26).count = 0;
  state.army(kRed, 1).motivation = 7.3f;
  state.army(kBlue, 2).motivation = 0.25f;
  state.terrainMap.at(10, 5) = terrain::kRedCapital;
  state.terrainMap.at(11, 5) = terrain::kRedCity;
  state.terrainMap.at(12, 6) = terrain::kRedCity;
  state.terrainMap.at(66, 15) = terrain::kBlueCapital;
  state.terrainMap.at(65, 15) = terrain::kBlueCity;
  for (int x = 20; x < 30; ++x) state.terrainMap.at(x, 9) = terrain::kForest;
  for (int y = 3; y <= 17; ++y) state.terrainMap.at(40, y) = terrain::kMountain;
  state.worldFileName = "Welt1";
  state.blueKingName = "Blau";
  state.redKingName = "Rot";
  state.blinkDelay = 0.3f;
  state.roundNumber = 12;
  state.counters(kRed) = SideCounters{7, 5, 3, 1, 9, 11};
  state.counters(kBlue) = SideCounters{8, 6, 4, 2, 10, 12};
  for (int round = 1; round <= 12; ++round) {
    for (int side = kRed; side <= kBlue; ++side) {
      RoundRecord& record = state.history(side, round);
      record.averageMotivation = 5.5f + 0.1f * static_cast<float>(round * side);
      record.men = static_cast<int16_t>(3000 - 40 * round - side);
      record.cities = static_cast<int16_t>(3 + (round + side) % 3);
    }
  }
  return state;
}

// The board of the text screen painted from the state, with every living army on it.
inline void paintBoard(Game& game) {
  game.screens().showText();
  drawBoardFrame(game);
  drawTerrain(game);
  drawAllArmies(game);
}

// Passes the time on to the real clock, and lets the test look at the screen first.
class WatchedClock final : public Clock {
 public:
  explicit WatchedClock(Clock& inner) : inner_(inner) {}
  DateTime now() override { return inner_.now(); }
  void pause(double seconds) override {
    if (onPause) onPause(seconds);
    inner_.pause(seconds);
  }
  std::function<void(double)> onPause;

 private:
  Clock& inner_;
};

}  // namespace tarvos::testing
