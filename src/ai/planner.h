// planner.h: the computer king's planning. From the armies and the landscape as it stands in
// the game's state it works out a route of single steps for every living army of one side, and where
// the magician casts his spell. It waits for nothing, shows nothing and never looks at the
// other king's orders.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "ai/battle_odds.h"
#include "state/game_state.h"

namespace tarvos::ai {

inline constexpr int kBoardRows = kLastRow - kFirstRow + 1;
inline constexpr int kBoardColumns = kLastColumn - kFirstColumn + 1;
inline constexpr int kBoardFields = kBoardRows * kBoardColumns;

// The terrain code of every board field, row by row from the top-left one, as the landscape
// stands now (after spells, conquests and capital moves); under an army, what it stands on.
using Terrain = std::array<int16_t, kBoardFields>;

inline constexpr int fieldIndex(int row, int column) { return (row - kFirstRow) * kBoardColumns + (column - kFirstColumn); }

// The landscape as it stands in the war's state.
Terrain terrainOf(const GameState& state);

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

// How well the computer plays: a beginner's opponent, the default, and its best.
enum class Level { Easy, Normal, Hard };

// How much the king thinks ahead, counted in work, never in time: his own candidate ways of
// playing on, the enemy's likely answers he tries each of them against, and the rounds each
// trial is played on with the real rules before the war is judged; then the search army by
// army, which tries other routes for the armies near an enemy against the enemy's foreseen
// orders.
struct ArmySearch {
  int armies = 0;   // at most this many armies are looked at, the nearest to an enemy first
  int samples = 0;  // trials of each route, each under chances of its own
  int rounds = 1;   // rounds of each trial: the round planned, then the sides' own plans
  // Another route is taken only where its trials leave the war better by more than this, in
  // the judgement's measure: a few trials are a small sample of a route's chances, and a
  // search that takes every slight gain chases the luck of its own draws.
  double margin = 0;
};

struct Budget {
  int candidates = 1;
  int answers = 0;
  int rounds = 0;
  int samples = 0;  // trials of each pair of ways, each under chances of its own
  ArmySearch armySearch{};
};

// Each level's own budget.
Budget budgetOf(Level level);

class Planner {
 public:
  explicit Planner(uint64_t seed, Level level = Level::Normal) : Planner(seed, level, budgetOf(level)) {}
  Planner(uint64_t seed, Level level, const Budget& budget) : random_(seed), level_(level), budget_(budget) {}

  // The orders of the side for a round of `steps` steps (5 or 10).
  RoundPlan planRound(const GameState& state, int side, int steps);

  // The spell the magician casts at the start of the movement, or nothing to decline it.
  std::optional<SpellPlan> planSpell(const GameState& state, int side);

 private:
  // The spell worked out with the orders of a round, for the same side and landscape.
  struct KeptSpell {
    int round;
    int side;
    Terrain terrain;
    std::optional<SpellPlan> spell;
  };

  std::mt19937_64 random_;
  Level level_;
  Budget budget_;
  std::optional<KeptSpell> spell_;
  // The battles of one round's thinking.
  KnownOdds odds_;
};

}  // namespace tarvos::ai
