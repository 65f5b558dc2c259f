// opponents.h: the arena's opponents of the computer king, defined so that anyone can rerun
// them: random letters, and the greedy walk towards the nearest enemy city or capital.
#pragma once

#include <cstdint>
#include <random>

#include "seat/computer_seats.h"

namespace tarvos::arena {

// Every letter of every army drawn evenly from n, s, w, o, 0; never a spell.
class RandomOrders final : public Commander {
 public:
  explicit RandomOrders(uint64_t seed) : random_(seed) {}
  ai::RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps,
                          bool enemyOrdersKnown) override;
  std::optional<ai::SpellPlan> planSpell(const GameState&, const TextScreen&, int) override { return std::nullopt; }

 private:
  std::mt19937_64 random_;
};

// Every army walks the shortest way, rows first and then columns, towards the nearest field
// of an enemy city or the enemy capital (also one an army stands on); the magician casts
// no spell.
class GreedyMarch final : public Commander {
 public:
  ai::RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps,
                          bool enemyOrdersKnown) override;
  std::optional<ai::SpellPlan> planSpell(const GameState&, const TextScreen&, int) override { return std::nullopt; }
};

}  // namespace tarvos::arena
