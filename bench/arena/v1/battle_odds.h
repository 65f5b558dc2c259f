// battle_odds.h: the frozen first planner's copy of the exact chances of a battle before it is fought, from the game's own battle
// rules: each party's value takes 3 × 3 × 4 equally likely draws, so all 1296 pairs are counted.
#pragma once

#include <cstdint>

#include "battle/battle_rules.h"

namespace tarvos::arena::v1 {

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

}  // namespace tarvos::arena::v1
