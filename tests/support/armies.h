// armies.h: a test's war put together army by army: one army on a field of the board with
// its men and motivation.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace tarvos::testing {

// Puts the army on the field (row, column) with count men (alive unless count is 0); the
// board on the screen is the test's to draw.
inline Army& placeArmy(GameState& state, int side, int number, int row, int column, int count = 50,
                       float motivation = 5.0f) {
  Army& army = state.army(side, number);
  army.row = static_cast<int16_t>(row);
  army.column = static_cast<int16_t>(column);
  army.count = static_cast<int16_t>(count);
  army.motivation = motivation;
  return army;
}

}  // namespace tarvos::testing
