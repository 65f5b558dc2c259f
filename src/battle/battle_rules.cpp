// battle_rules.cpp: the arithmetic of a battle.
#include "battle/battle_rules.h"

#include <cmath>

#include "battle/orders.h"
#include "state/game_state.h"

namespace tarvos {
namespace {

// A whole number of the battle's 16-bit fields. Motivations far outside 0..10 (only a damaged
// save file could hold them) must not overflow the arithmetic; they are held at the limits.
int16_t wholeOf(double value) {
  if (std::isnan(value)) return 0;
  if (value <= -32768.0) return -32768;
  if (value >= 32767.0) return 32767;
  return static_cast<int16_t>(std::floor(value));
}

// floor(k × u + c) drawn afresh, with k taken from a motivation.
int16_t drawFromMotivation(RandomSource& random, float motivation, double constant) {
  return wholeOf(static_cast<double>(motivation) * random.uniform() + constant);
}

}  // namespace

TerrainBonus terrainBonus(Role role, int side, int army, int16_t ownField, int16_t opponentField) {
  const bool attacker = role == Role::Attacker;
  const int enemy = otherSide(side);
  TerrainBonus bonus;
  int16_t& value = bonus.value;
  if (ownField == terrain::kForest) value = -5;
  if (army == kGeneral && ownField == terrain::kForest) value = 5;
  if (army == kDragons && ownField == terrain::kForest) value = 1;
  if (ownField == terrain::kMountain) value = -7;
  if (army == kGeneral && ownField == terrain::kMountain) value = 7;
  if (army == kDragons && ownField == terrain::kMountain) value = 1;
  if (army >= kFirstSwordsmen && army <= kLastSwordsmen && ownField == terrain::kMountain) value = 5;
  if (ownField == cityCode(side)) {
    value = attacker ? 7 : 10;
    bonus.defendsOwnCity = !attacker;
  }
  if (ownField == capitalCode(side)) {
    value = attacker ? 5 : 8;
    bonus.defendsOwnCity = !attacker;
  }
  if (army == kRamGuard && opponentField == cityCode(enemy)) value = 11;
  // The defending ram guard looks for its own side's capital under the attacker, which is
  // where an attacker stands after it has beaten an army on that field.
  const int capitalOwner = attacker ? enemy : side;
  if (army == kRamGuard && opponentField == capitalCode(capitalOwner)) value = 10;
  return bonus;
}

int16_t leaderBonus(const Neighbourhood& fields, int side) {
  int16_t bonus = 0;
  for (const Cell& field : fields) {
    if (field.attribute != sideColour(side)) continue;
    if (field.character == glyph::kKing) bonus = 6;
    if (field.character == glyph::kMagician) bonus = 5;
    if (field.character == glyph::kGeneral) bonus = 7;
  }
  return bonus;
}

int countTerm(int count) { return static_cast<int>(std::floor((17.0 * count - 1.0) / 10.0)); }

int16_t battleValue(float motivation, int count, int strength, int terrainBonus, int leaderBonus, int r1, int r2,
                    int r3) {
  const double value = static_cast<double>(wholeOf(r1 * static_cast<double>(motivation))) + countTerm(count) +
                       r2 * strength + r3 * terrainBonus + 2 * leaderBonus;
  return wholeOf(value);
}

Decision decideOutcome(int attackerValue, int defenderValue) {
  int a = attackerValue;
  int d = defenderValue;
  if (a < d) {
    d += 25;
  } else if (d < a) {
    a += 25;
  }
  Decision decision;
  if (2 * d >= a && 2 * a >= d) {
    decision.outcome = Outcome::Draw;
  } else {
    decision.outcome = d < a ? Outcome::AttackerWins : Outcome::DefenderWins;
  }
  decision.attackerValue = wholeOf(a);
  decision.defenderValue = wholeOf(d);
  return decision;
}

Losses drawLosses(RandomSource& random, Outcome outcome, float attackerMotivation, float defenderMotivation,
                  int attackerValue, int defenderValue) {
  const float ma = attackerMotivation;
  const float md = defenderMotivation;
  Losses losses;
  switch (outcome) {
    case Outcome::Draw: {
      // Both losses carry half the attacker's motivation.
      const double half = static_cast<double>(ma) / 2.0;
      losses.defender = static_cast<int16_t>(-drawFromMotivation(random, ma, 1.0 + half));
      losses.attacker = static_cast<int16_t>(-drawFromMotivation(random, md, 1.0 + half));
      if (defenderValue < attackerValue) losses.defender = static_cast<int16_t>(losses.defender - 2);
      if (attackerValue < defenderValue) losses.attacker = static_cast<int16_t>(losses.attacker - 2);
      break;
    }
    case Outcome::AttackerWins:
      losses.defender = static_cast<int16_t>(-drawFromMotivation(random, ma, 8.0));
      losses.attacker = static_cast<int16_t>(-drawFromMotivation(random, md, 3.0));
      break;
    case Outcome::DefenderWins:
      losses.defender = static_cast<int16_t>(-drawFromMotivation(random, ma, 3.0));
      losses.attacker = static_cast<int16_t>(-drawFromMotivation(random, md, 8.0));
      break;
  }
  return losses;
}

Displacement retreatDirection(char attackerLetter, int row, int column) {
  const Step step = stepOnBoard(attackerLetter, row, column);
  // Westwards the push stops one column short of the edge: a defender in column 3 holds.
  if (step.columnDelta < 0 && column - 1 == kFirstColumn) return {};
  return Displacement{step.rowDelta, step.columnDelta};
}

float raisedMotivation(float motivation) {
  float raised = motivation + 1.0f;
  if (raised > 10.0f) raised = 10.0f;
  return raised;
}

float loweredMotivation(float motivation) {
  float lowered = motivation - 1.0f;
  if (lowered < 0.0f) lowered = 0.0f;
  return lowered;
}

}  // namespace tarvos
