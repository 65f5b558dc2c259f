// battle_odds.h: the exact chances of a battle before it is fought, from the game's own battle
// rules: each party's value takes 3 × 3 × 4 equally likely draws, and all 1296 pairs of draws
// count, each pair of different values once with the number of draws that give it.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "battle/battle_rules.h"

namespace tarvos::ai {

// What one party brings into a battle.
struct Fighter {
  int side = 0;
  int army = 0;
  float motivation = 0;
  int count = 0;
  int strength = 0;
  int16_t field = 0;        // terrain code under the army
  int16_t leaderBonus = 0;  // from the leader figures around it
};

struct BattleOdds {
  double attackerWins = 0;
  double draw = 0;
  double defenderWins = 0;
  // Men each party loses on average (positive numbers).
  double attackerLoss = 0;
  double defenderLoss = 0;
};

// The attacker steps onto the defender's field.
BattleOdds battleOdds(const Fighter& attacker, const Fighter& defender);

// The odds of the battles a planner has worked out already: the trials of a search ask about
// the same battles again and again (the same armies on the same fields, as most armies stand
// alike in many trials). It is only looked into, never gone through, so its order decides
// nothing.
class KnownOdds {
 public:
  const BattleOdds& of(const Fighter& attacker, const Fighter& defender);
  void forget() { known_.clear(); }

 private:
  using Key = std::array<uint64_t, 4>;
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, BattleOdds, KeyHash> known_;
};

}  // namespace tarvos::ai
