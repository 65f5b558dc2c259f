// The chances of a battle before it is fought, against a count over every pair of draws.
#include "ai/battle_odds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "state/chance.h"

namespace tarvos::testing {
namespace {

class MiddleOfEveryDraw final : public RandomSource {
 public:
  double uniform() override { return 0.5; }
};

// Every one of the 36 × 36 pairs of draws of both parties fought out by the battle rules; the
// losses of each kind of outcome from its first pair.
ai::BattleOdds countedOverAllDraws(const ai::Fighter& attacker, const ai::Fighter& defender) {
  const int16_t attackerTerrain =
      terrainBonus(Role::Attacker, attacker.side, attacker.army, attacker.field, defender.field).value;
  const int16_t defenderTerrain =
      terrainBonus(Role::Defender, defender.side, defender.army, defender.field, attacker.field).value;
  const auto valuesOf = [](const ai::Fighter& fighter, int16_t terrain) {
    std::vector<int16_t> values;
    for (int r1 = 13; r1 <= 15; ++r1) {
      for (int r2 = 2; r2 <= 4; ++r2) {
        for (int r3 = 3; r3 <= 6; ++r3) {
          values.push_back(battleValue(fighter.motivation, fighter.count, fighter.strength, terrain,
                                       fighter.leaderBonus, r1, r2, r3));
        }
      }
    }
    return values;
  };
  // Attacker wins, defender wins, a draw with the attacker weaker, with the defender weaker, even.
  std::array<int, 5> counts{};
  std::array<Decision, 5> first{};
  for (const int16_t a : valuesOf(attacker, attackerTerrain)) {
    for (const int16_t d : valuesOf(defender, defenderTerrain)) {
      const Decision decision = decideOutcome(a, d);
      size_t kind = 4;
      if (decision.outcome == Outcome::AttackerWins) kind = 0;
      else if (decision.outcome == Outcome::DefenderWins) kind = 1;
      else if (decision.attackerValue < decision.defenderValue) kind = 2;
      else if (decision.defenderValue < decision.attackerValue) kind = 3;
      if (counts[kind]++ == 0) first[kind] = decision;
    }
  }
  ai::BattleOdds odds;
  MiddleOfEveryDraw middle;
  for (size_t kind = 0; kind < counts.size(); ++kind) {
    if (counts[kind] == 0) continue;
    const double chance = counts[kind] / 1296.0;
    const Losses losses = drawLosses(middle, first[kind].outcome, attacker.motivation, defender.motivation,
                                     first[kind].attackerValue, first[kind].defenderValue);
    odds.attackerLoss -= chance * losses.attacker;
    odds.defenderLoss -= chance * losses.defender;
    (kind == 0 ? odds.attackerWins : kind == 1 ? odds.defenderWins : odds.draw) += chance;
  }
  return odds;
}

TEST(BattleOdds, AreTheChancesOfEveryPairOfDraws) {
  struct Case {
    const char* what;
    ai::Fighter attacker;
    ai::Fighter defender;
  };
  // side, army, motivation, count, strength, field, leader bonus
  const Case cases[] = {
      {"even armies on open land", {kRed, 7, 5, 30, 3, 0, 0}, {kBlue, 7, 5, 30, 3, 0, 0}},
      {"a stored 5.2 against 9.9", {kRed, 8, 5.2f, 25, 2, 0, 0}, {kBlue, 9, 9.9f, 12, 4, 0, 0}},
      {"out of a forest onto mountains", {kRed, 12, 6, 40, 3, 2, 0}, {kBlue, 13, 4, 35, 2, 6, 0}},
      {"the general out of mountains", {kBlue, 3, 7, 20, 4, 6, 7}, {kRed, 10, 6, 30, 3, 2, 0}},
      {"against a city's defender with its king", {kBlue, 14, 6, 30, 3, 0, 0}, {kRed, 15, 5, 30, 3, 4, 6}},
      {"the ram guard against a capital", {kRed, 22, 8, 30, 3, 0, 5}, {kBlue, 1, 5, 10, 5, 9, 6}},
      {"many against few", {kRed, 16, 9, 90, 5, 0, 7}, {kBlue, 17, 2, 3, 1, 0, 0}},
      {"few against many", {kRed, 18, 1.5f, 2, 1, 2, 0}, {kBlue, 19, 9.5f, 80, 5, 6, 6}},
  };
  for (const Case& c : cases) {
    const ai::BattleOdds expected = countedOverAllDraws(c.attacker, c.defender);
    const ai::BattleOdds odds = ai::battleOdds(c.attacker, c.defender);
    // To the last bit: the planner's choices compare these.
    EXPECT_EQ(odds.attackerWins, expected.attackerWins) << c.what;
    EXPECT_EQ(odds.draw, expected.draw) << c.what;
    EXPECT_EQ(odds.defenderWins, expected.defenderWins) << c.what;
    EXPECT_EQ(odds.attackerLoss, expected.attackerLoss) << c.what;
    EXPECT_EQ(odds.defenderLoss, expected.defenderLoss) << c.what;
    EXPECT_NEAR(odds.attackerWins + odds.draw + odds.defenderWins, 1.0, 1e-12) << c.what;
  }
}

bool sameOdds(const ai::BattleOdds& a, const ai::BattleOdds& b) {
  return a.attackerWins == b.attackerWins && a.draw == b.draw && a.defenderWins == b.defenderWins &&
         a.attackerLoss == b.attackerLoss && a.defenderLoss == b.defenderLoss;
}

// The odds kept for a battle are that battle's: fighters that differ in anything that
// matters for the odds are told apart, the attacker from the defender too.
TEST(KnownOdds, KeepTheOddsOfEachBattleApart) {
  const ai::Fighter attacker{kRed, 7, 5, 30, 3, 0, 0};
  const ai::Fighter defender{kBlue, 8, 4, 10, 2, 0, 0};  // beaten in two battles of five
  const auto changed = [](ai::Fighter fighter, auto change) {
    change(fighter);
    return fighter;
  };
  struct Case {
    const char* what;
    ai::Fighter attacker;
    ai::Fighter defender;
  };
  const Case cases[] = {
      {"as given", attacker, defender},
      {"the other way round", defender, attacker},
      {"more men", changed(attacker, [](ai::Fighter& f) { f.count = 31; }), defender},
      {"a higher motivation", changed(attacker, [](ai::Fighter& f) { f.motivation = 5.5f; }), defender},
      {"a greater strength", attacker, changed(defender, [](ai::Fighter& f) { f.strength = 3; })},
      {"out of a forest", changed(attacker, [](ai::Fighter& f) { f.field = terrain::kForest; }), defender},
      {"in a forest", attacker, changed(defender, [](ai::Fighter& f) { f.field = terrain::kForest; })},
      {"in its own city", attacker, changed(defender, [](ai::Fighter& f) { f.field = terrain::kBlueCity; })},
      {"beside a leader", attacker, changed(defender, [](ai::Fighter& f) { f.leaderBonus = 7; })},
      {"out of mountains", changed(attacker, [](ai::Fighter& f) { f.field = terrain::kMountain; }), defender},
      {"the general out of mountains", changed(attacker, [](ai::Fighter& f) {
         f.field = terrain::kMountain;
         f.army = kGeneral;
       }),
       defender},
  };
  ai::KnownOdds known;
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      EXPECT_TRUE(sameOdds(known.of(c.attacker, c.defender), ai::battleOdds(c.attacker, c.defender))) << c.what;
    }
  }
  // Each case is a battle of odds of its own, so that a mix-up would show.
  for (const Case& c : cases) {
    int same = 0;
    for (const Case& other : cases) {
      same += sameOdds(ai::battleOdds(c.attacker, c.defender), ai::battleOdds(other.attacker, other.defender));
    }
    EXPECT_EQ(same, 1) << c.what;
  }
}

}  // namespace
}  // namespace tarvos::testing
