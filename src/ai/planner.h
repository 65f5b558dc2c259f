// planner.h: the computer king's planning. From the board and the armies as the players at
// the keyboard see them it works out a route of single steps for every living army of one
// side, and where the magician casts his spell. It waits for nothing and shows nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/screens.h"
#include "state/game_state.h"

namespace tarvos::ai {

struct RoundPlan {
  // The letters of armies 1..26 (index 0..25): one of "nswo0" for each step of the round for
  // a living army, nothing for a dead one.
  std::array<std::string, kArmiesPerSide> orders;
};

struct SpellPlan {
  int row = 0;
  int column = 0;
  char letter = 'n';  // 'w' plants a forest, 'g' raises mountains, 'n' clears the field
};

class Planner {
 public:
  explicit Planner(uint64_t seed) : random_(seed) {}

  // The orders of the side for a round of `steps` steps (5 or 10). When the other king has
  // already given his orders of this round, they are in `state` and the plan counts on them.
  RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps,
                      bool enemyOrdersKnown);

  // The spell the magician casts at the start of the movement, or nothing to decline it.
  std::optional<SpellPlan> planSpell(const GameState& state, const TextScreen& board, int side);

 private:
  std::mt19937_64 random_;
};

}  // namespace tarvos::ai
