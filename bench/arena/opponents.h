// opponents.h: the arena's opponents of the computer king, defined so that anyone can rerun
// them: random letters, the greedy walk towards the nearest enemy city or capital, the
// city-first plan of a good player, and the computer's first planner, frozen as `v1`.
#pragma once

#include <cstdint>
#include <random>

#include "arena/v1/planner.h"
#include "seat/computer_seats.h"

namespace tarvos::arena {

// The board's fields as the game shows them, painted from the war's state: the land, and
// every living army's glyph in its side's colour. For the opponents that read the board.
TextScreen boardOf(const GameState& state);

// Every letter of every army drawn evenly from n, s, w, o, 0; never a spell.
class RandomOrders final : public Commander {
 public:
  explicit RandomOrders(uint64_t seed) : random_(seed) {}
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool enemyOrdersKnown) override;
  std::optional<ai::SpellPlan> planSpell(const GameState&, int) override { return std::nullopt; }

 private:
  std::mt19937_64 random_;
};

// Every army walks the shortest way, rows first and then columns, towards the nearest field
// of an enemy city or the enemy capital (also one an army stands on); the magician casts
// no spell.
class GreedyMarch final : public Commander {
 public:
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool enemyOrdersKnown) override;
  std::optional<ai::SpellPlan> planSpell(const GameState&, int) override { return std::nullopt; }
};

// The plan a good player finds after a few wars: take the enemy's cities first, keep the king
// on the capital with guards on the fields around it, and storm the capital once the lead in
// motivation is large. Each round:
// - the king stands; armies 21 to 24 (the guards with morning stars and spears) walk to the
//   four fields beside their capital, north, south, west and east in that order, and stand;
//   the magician stands and casts no spell;
// - every other army walks the cheapest way (a step onto open land or a city costs 1, a
//   forest 2, mountains 3; dragons pay 1 everywhere) to the nearest enemy city, and to the
//   enemy capital once the enemy holds no city or the mean motivation of the own living
//   armies exceeds the enemy's by 3 or more. Ties go to the first of n, s, w, o.
class CityFirst final : public Commander {
 public:
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool enemyOrdersKnown) override;
  std::optional<ai::SpellPlan> planSpell(const GameState&, int) override { return std::nullopt; }
};

// The computer's first planner, frozen. It is never given the other king's orders.
class FirstPlanner final : public Commander {
 public:
  explicit FirstPlanner(uint64_t seed) : planner_(seed) {}
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool) override {
    return planner_.planRound(state, boardOf(state), side, steps, false);
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, int side) override {
    return planner_.planSpell(state, boardOf(state), side);
  }

 private:
  v1::Planner planner_;
};

}  // namespace tarvos::arena
