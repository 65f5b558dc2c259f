// shipped_worlds.h: the worlds that come with the game (worlds/*.tvr), built from their
// landscapes, army positions and stories, so that the files can be checked and rewritten.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

namespace tarvos::testing {

struct ShippedWorld {
  std::string fileName;  // "first.tvr"
  GameState state;       // armies, story and landscape as the file holds them
};

// "first.tvr", the full war, and "duell.tvr", the short one.
std::vector<ShippedWorld> shippedWorlds();

// Number, motivation and men of every army in the full war, the same on both sides; the
// instruction pages describe the same values.
struct TroopValues {
  int firstArmy;
  int lastArmy;
  float motivation;
  int count;
};
const std::vector<TroopValues>& fullWarTroops();

}  // namespace tarvos::testing
