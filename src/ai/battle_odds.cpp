// battle_odds.cpp: counting the outcomes of a battle over all draws of both parties.
#include "ai/battle_odds.h"

#include <array>
#include <cstring>

namespace tarvos::ai {
namespace {

// The middle of every draw: the losses a battle of this outcome brings on average.
class MiddleDraw final : public RandomSource {
 public:
  double uniform() override { return 0.5; }
};

constexpr int kDraws = 36;  // r1 in 13..15, r2 in 2..4, r3 in 3..6

// A party's values over its draws: each value once, in the order in which it first comes,
// and how many of the draws give it. Many draws give the same value (on open land the terrain
// draw r3 counts for nothing), so the pairs of values are far fewer than the pairs of draws.
struct Values {
  std::array<int16_t, kDraws> value{};
  std::array<int, kDraws> draws{};
  size_t distinct = 0;
};

Values valuesOf(const Fighter& fighter, int16_t terrain) {
  Values values;
  for (int r1 = 13; r1 <= 15; ++r1) {
    for (int r2 = 2; r2 <= 4; ++r2) {
      for (int r3 = 3; r3 <= 6; ++r3) {
        const int16_t value =
            battleValue(fighter.motivation, fighter.count, fighter.strength, terrain, fighter.leaderBonus, r1, r2, r3);
        size_t index = 0;
        while (index < values.distinct && values.value[index] != value) ++index;
        if (index == values.distinct) values.value[values.distinct++] = value;
        ++values.draws[index];
      }
    }
  }
  return values;
}

}  // namespace

BattleOdds battleOdds(const Fighter& attacker, const Fighter& defender) {
  const int16_t attackerTerrain =
      terrainBonus(Role::Attacker, attacker.side, attacker.army, attacker.field, defender.field).value;
  const int16_t defenderTerrain =
      terrainBonus(Role::Defender, defender.side, defender.army, defender.field, attacker.field).value;
  const auto attackerValues = valuesOf(attacker, attackerTerrain);
  const auto defenderValues = valuesOf(defender, defenderTerrain);

  // The losses depend on the outcome and, in a draw, on which value was the smaller; one
  // representative pair of values per kind is enough.
  enum Kind { kAttackerWins, kDefenderWins, kDrawAttackerWeaker, kDrawDefenderWeaker, kDrawEven, kKinds };
  std::array<int, kKinds> counts{};
  std::array<Decision, kKinds> examples{};
  for (size_t i = 0; i < attackerValues.distinct; ++i) {
    for (size_t j = 0; j < defenderValues.distinct; ++j) {
      const Decision decision = decideOutcome(attackerValues.value[i], defenderValues.value[j]);
      Kind kind = kDrawEven;
      if (decision.outcome == Outcome::AttackerWins) kind = kAttackerWins;
      else if (decision.outcome == Outcome::DefenderWins) kind = kDefenderWins;
      else if (decision.attackerValue < decision.defenderValue) kind = kDrawAttackerWeaker;
      else if (decision.defenderValue < decision.attackerValue) kind = kDrawDefenderWeaker;
      if (counts[kind] == 0) examples[kind] = decision;
      counts[kind] += attackerValues.draws[i] * defenderValues.draws[j];
    }
  }

  BattleOdds odds;
  MiddleDraw middle;
  constexpr double kPairs = kDraws * kDraws;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (counts[kind] == 0) continue;
    const double chance = counts[kind] / kPairs;
    const Decision& example = examples[kind];
    const Losses losses = drawLosses(middle, example.outcome, attacker.motivation, defender.motivation,
                                     example.attackerValue, example.defenderValue);
    odds.attackerLoss -= chance * losses.attacker;
    odds.defenderLoss -= chance * losses.defender;
    if (kind == kAttackerWins) odds.attackerWins += chance;
    else if (kind == kDefenderWins) odds.defenderWins += chance;
    else odds.draw += chance;
  }
  return odds;
}

namespace {

// Everything of a fighter that its odds depend on, in two words.
std::array<uint64_t, 2> wordsOf(const Fighter& fighter) {
  const auto bits16 = [](int value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
  // The motivation's own bits (the browser's library has no std::bit_cast).
  static_assert(sizeof(fighter.motivation) == sizeof(uint32_t));
  uint32_t motivation = 0;
  std::memcpy(&motivation, &fighter.motivation, sizeof motivation);
  return {static_cast<uint64_t>(motivation) | bits16(fighter.side) << 32 |
              bits16(fighter.army) << 48,
          bits16(fighter.count) | bits16(fighter.strength) << 16 | bits16(fighter.field) << 32 |
              bits16(fighter.leaderBonus) << 48};
}

}  // namespace

size_t KnownOdds::KeyHash::operator()(const Key& key) const {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const uint64_t word : key) hash = (hash ^ word) * 0x100000001b3ull ^ (hash >> 29);
  return static_cast<size_t>(hash);
}

const BattleOdds& KnownOdds::of(const Fighter& attacker, const Fighter& defender) {
  const auto a = wordsOf(attacker);
  const auto d = wordsOf(defender);
  const auto [place, isNew] = known_.try_emplace(Key{a[0], a[1], d[0], d[1]});
  if (isNew) place->second = battleOdds(attacker, defender);
  return place->second;
}

}  // namespace tarvos::ai
