// planner.h: the computer king's first planner, frozen as it was when the arena took it as
// its baseline `v1`: a part for every army and a round played through step by step. It is
// kept unchanged so that the figures of the newer planner stay comparable.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "ai/planner.h"
#include "platform/screens.h"
#include "state/game_state.h"

namespace tarvos::arena::v1 {

using ai::RoundPlan;
using ai::SpellPlan;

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

}  // namespace tarvos::arena::v1
