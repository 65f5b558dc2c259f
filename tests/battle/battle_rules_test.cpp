// The arithmetic of a battle: terrain and leader bonuses, battle values, outcome, losses,
// retreat direction and the motivation limits.
#include "battle/battle_rules.h"

#include <gtest/gtest.h>

#include "state/game_state.h"

namespace tarvos::testing {
namespace {

using terrain::kBlueCapital;
using terrain::kBlueCity;
using terrain::kForest;
using terrain::kMountain;
using terrain::kOpenLand;
using terrain::kRedCapital;
using terrain::kRedCity;

// An army to which none of the rules for particular armies applies, so that it shows the plain
// effect of the ground.
constexpr int kSoldiers = 9;
constexpr int kArchers = 4;

// The rules replace one another and are not added up. A ram guard on forest before an enemy city
// gets 11: neither the -5 of the forest nor the sum of 6.
TEST(TerrainBonus, LastRuleThatAppliesDecides) {
  struct Case {
    const char* what;
    Role role;
    int side;
    int army;
    // The ground under the army being judged; the next field is the ground under its opponent.
    int16_t own;
    int16_t opponent;
    int16_t bonus;
    // Set for a defender in a city or capital of its own side. An attacker standing there gets a
    // bonus but not the flag, and the flag stays when a later rule replaces the number, as with
    // the ram guard that gets 11 in its own city.
    bool defendsOwnCity;
  };
  // Forest costs 5 and mountains cost 7, but the general turns both into a gain and the dragons
  // get 1 on either. Swordsmen gain on mountains and not in the forest; the first and the last of
  // them are both tried, since they mark the two ends of a range of army numbers. A defender in
  // its own city gets 3 more than an attacker in his.
  const Case cases[] = {
      {"open land", Role::Attacker, kRed, kSoldiers, kOpenLand, kOpenLand, 0, false},
      {"forest", Role::Attacker, kRed, kSoldiers, kForest, kOpenLand, -5, false},
      {"general on forest", Role::Attacker, kRed, kGeneral, kForest, kOpenLand, 5, false},
      {"dragons on forest", Role::Defender, kBlue, kDragons, kForest, kOpenLand, 1, false},
      {"swordsmen on forest", Role::Attacker, kRed, kFirstSwordsmen, kForest, kOpenLand, -5, false},
      {"mountains", Role::Defender, kBlue, kArchers, kMountain, kOpenLand, -7, false},
      {"general on mountains", Role::Defender, kRed, kGeneral, kMountain, kOpenLand, 7, false},
      {"dragons on mountains", Role::Attacker, kBlue, kDragons, kMountain, kOpenLand, 1, false},
      {"first swordsmen on mountains", Role::Attacker, kRed, kFirstSwordsmen, kMountain, kOpenLand, 5, false},
      {"last swordsmen on mountains", Role::Defender, kBlue, kLastSwordsmen, kMountain, kOpenLand, 5, false},
      {"attacker in own city", Role::Attacker, kRed, kSoldiers, kRedCity, kOpenLand, 7, false},
      {"defender in own city", Role::Defender, kBlue, kSoldiers, kBlueCity, kOpenLand, 10, true},
      {"attacker in own capital", Role::Attacker, kBlue, kSoldiers, kBlueCapital, kOpenLand, 5, false},
      {"defender in own capital", Role::Defender, kRed, kSoldiers, kRedCapital, kOpenLand, 8, true},
      {"defender in an enemy city", Role::Defender, kBlue, kSoldiers, kRedCity, kOpenLand, 0, false},
      {"defender on an enemy capital", Role::Defender, kRed, kSoldiers, kBlueCapital, kOpenLand, 0, false},
      {"ram guard on forest before an enemy city", Role::Attacker, kRed, kRamGuard, kForest, kBlueCity, 11, false},
      {"ram guard before an enemy capital", Role::Attacker, kRed, kRamGuard, kMountain, kBlueCapital, 10, false},
      {"ram guard before an own city", Role::Attacker, kRed, kRamGuard, kForest, kRedCity, -5, false},
      {"other army before an enemy city", Role::Attacker, kRed, kSoldiers, kOpenLand, kBlueCity, 0, false},
      {"defending ram guard, attacker in its city", Role::Defender, kBlue, kRamGuard, kOpenLand, kRedCity, 11, false},
      {"defending ram guard in own city, attacker in its city", Role::Defender, kBlue, kRamGuard, kBlueCity,
       kRedCity, 11, true},
      // The defending ram guard answers an attacker standing on the defender's own capital,
      // not on the attacker's.
      {"defending ram guard, attacker on the guard's capital", Role::Defender, kBlue, kRamGuard, kOpenLand,
       kBlueCapital, 10, false},
      {"defending ram guard, attacker on its own capital", Role::Defender, kBlue, kRamGuard, kOpenLand,
       kRedCapital, 0, false},
  };
  for (const Case& c : cases) {
    const TerrainBonus bonus = terrainBonus(c.role, c.side, c.army, c.own, c.opponent);
    EXPECT_EQ(bonus.value, c.bonus) << c.what;
    EXPECT_EQ(bonus.defendsOwnCity, c.defendsOwnCity) << c.what;
  }
}

// Fields in scan order: index 0..2 the left column top to bottom, 3..5 the middle, 6..8 the right.
Neighbourhood neighbourhood(std::initializer_list<std::pair<size_t, Cell>> figures) {
  Neighbourhood fields;
  // Every field starts as empty open land, so a case names just the fields that matter. Index 4 is
  // the middle one, where the army itself stands.
  fields.fill(Cell{glyph::kBlank, terrain::kOpenLand});
  for (const auto& [index, cell] : figures) fields[index] = cell;
  return fields;
}

// The scan keeps replacing the bonus as it goes, so the last leader found counts, not the
// greatest. With the king at index 1 and the magician at 7 the result is 5; with the two exchanged
// it is 6.
TEST(LeaderBonus, LastLeaderFigureInScanOrderDecides) {
  // A cell is a character and its attribute. Both sides use the same figures, so the colour, 12
  // for red and 9 for blue, is what tells a leader from an enemy.
  const Cell redKing{glyph::kKing, 12};
  const Cell redMagician{glyph::kMagician, 12};
  const Cell redGeneral{glyph::kGeneral, 12};
  const Cell redSoldiers{102, 12};
  const Cell blueKing{glyph::kKing, 9};
  const Cell forest{glyph::kBlock, 2};
  struct Case {
    const char* what;
    Neighbourhood fields;
    int side;
    int16_t bonus;
  };
  const Case cases[] = {
      {"nobody near", neighbourhood({{4, redSoldiers}, {3, forest}}), kRed, 0},
      {"a king counts itself", neighbourhood({{4, redKing}}), kRed, 6},
      {"a magician counts itself", neighbourhood({{4, redMagician}}), kRed, 5},
      {"a general counts itself", neighbourhood({{4, redGeneral}}), kRed, 7},
      {"king left, magician right", neighbourhood({{1, redKing}, {4, redSoldiers}, {7, redMagician}}), kRed, 5},
      {"magician left, king right", neighbourhood({{1, redMagician}, {4, redSoldiers}, {7, redKing}}), kRed, 6},
      {"general above, king below in one column", neighbourhood({{0, redGeneral}, {2, redKing}}), kRed, 6},
      {"a general is not preferred for its size", neighbourhood({{2, redGeneral}, {6, redMagician}}), kRed, 5},
      {"enemy leaders do not lead", neighbourhood({{3, blueKing}, {4, redSoldiers}}), kRed, 0},
      {"a red king does not lead blue", neighbourhood({{5, redKing}}), kBlue, 0},
      {"blue king leads blue", neighbourhood({{8, blueKing}}), kBlue, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(leaderBonus(c.fields, c.side), c.bonus) << c.what;
}

// The table fits (17 × count - 1) / 10 rounded down. For 9 that is 152 / 10, so 15; for 10 it is
// 169 / 10, so 16 where 1.7 × 10 would give 17. For other counts the missing tenth makes no
// difference: 11 gives 186 / 10, so 18.
TEST(BattleValue, CountTermIsOneLessForWholeTens) {
  const std::pair<int, int> cases[] = {{1, 1}, {9, 15}, {10, 16}, {11, 18}, {55, 93}, {99, 168}, {100, 169}};
  for (const auto& [count, term] : cases) EXPECT_EQ(countTerm(count), term) << count;
}

TEST(BattleValue, MotivationTermIsTakenOfTheStoredReal) {
  // 15 × 5.19999980926513671875 is just under 78.
  EXPECT_EQ(battleValue(5.2f, 10, 0, 0, 0, 15, 2, 3), 77 + 16);
  // 15 × 5.25 is 78.75, rounded down to 78. The zeros remove the other terms, and 16 is the count
  // term of 10. Rounding a product to the nearest number would fail here and in the case above.
  EXPECT_EQ(battleValue(5.25f, 10, 0, 0, 0, 15, 2, 3), 78 + 16);
}

// The terms are rounded down one by one before they are added. Motivation, the third argument and
// the terrain bonus are weighted by the last three arguments, while the leader bonus is doubled in
// any case. The first sum comes to 275; the weak army gets 0 + 1 + 2 × 14 - 6 × 5 = -1, and
// nothing lifts that to zero.
TEST(BattleValue, SumsAllTerms) {
  // floor(14 × 7.5) + floor(679 / 10) + 3 × 23 + 4 × 5 + 2 × 7
  EXPECT_EQ(battleValue(7.5f, 40, 23, 5, 7, 14, 3, 4), 105 + 67 + 69 + 20 + 14);
  // A weak army on bad terrain fights with a negative value.
  EXPECT_EQ(battleValue(0.0f, 1, 14, -5, 0, 13, 2, 6), -1);
}

TEST(BattleValue, AbsurdMotivationStaysWithinTheValueRange) {
  // 15 × 1e30 fits no integer type, and converting such a number is undefined in C++, so it has to
  // be limited first. The upper end is the largest 16-bit value, the type in which a battle keeps
  // its values.
  EXPECT_EQ(battleValue(1e30f, 10, 14, 0, 0, 15, 2, 3), 32767);
  EXPECT_LT(battleValue(-1e30f, 10, 14, 0, 0, 15, 2, 3), -32000);
}

TEST(Outcome, StrongerGainsTwentyFiveAndMustDoubleTheWeaker) {
  struct Case {
    int a;
    int d;
    Outcome outcome;
    int raisedA;
    int raisedD;
  };
  // The higher value gains 25 and then has to be more than twice the lower one: 125 beats 62,
  // whose double is 124, but not 63, whose double is 126. Equal values gain nothing. At 0 neither
  // exceeds twice the other, a draw; at -1 both do, since -1 is more than -2, and the defender
  // gets the victory.
  const Case cases[] = {
      {100, 63, Outcome::Draw, 125, 63},
      {100, 62, Outcome::AttackerWins, 125, 62},
      {63, 100, Outcome::Draw, 63, 125},
      {62, 100, Outcome::DefenderWins, 62, 125},
      {40, 40, Outcome::Draw, 40, 40},
      {0, 0, Outcome::Draw, 0, 0},
      {-1, -1, Outcome::DefenderWins, -1, -1},
      {-3, 5, Outcome::DefenderWins, -3, 30},
      {10, -20, Outcome::AttackerWins, 35, -20},
  };
  for (const Case& c : cases) {
    const Decision decision = decideOutcome(c.a, c.d);
    EXPECT_EQ(decision.outcome, c.outcome) << c.a << " against " << c.d;
    // The decision carries the raised values on, not those it was given. The lower one comes back
    // unchanged.
    EXPECT_EQ(decision.attackerValue, c.raisedA) << c.a << " against " << c.d;
    EXPECT_EQ(decision.defenderValue, c.raisedD) << c.a << " against " << c.d;
  }
}

// Each loss grows with the motivation of the other side: a random number from 0 up to 1 is
// multiplied by it. The results are negative, being changes to the number of men.
TEST(Losses, DrawnDefenderFirstFromTheMotivationsBeforeTheBattle) {
  struct Case {
    const char* what;
    Outcome outcome;
    float ma;
    float md;
    int a;
    int d;
    double uDefender;
    double uAttacker;
    int16_t defenderLoss;
    int16_t attackerLoss;
  };
  // After a victory the loser starts from 8 and the winner from 3. With motivation 6 and a draw of
  // 0.99 the beaten defender loses 8 + 5.94, rounded down to 13; the beaten attacker loses 8 +
  // 3.96, so 11. The two extra men for the weaker party belong to a drawn battle alone: the beaten
  // defender has 62 against 125 and still loses 13.
  const Case cases[] = {
      // floor(6 × .5 + 1 + 3) = 7, two more for the weaker defender; floor(4 × .5 + 1 + 3) = 6
      {"draw, defender weaker", Outcome::Draw, 6, 4, 125, 63, 0.5, 0.5, -9, -6},
      {"draw, attacker weaker", Outcome::Draw, 6, 4, 63, 125, 0.5, 0.5, -7, -8},
      {"draw of equal values", Outcome::Draw, 6, 4, 40, 40, 0.5, 0.5, -7, -6},
      // Both losses of a draw carry half the attacker's motivation.
      {"draw, calm defender", Outcome::Draw, 10, 0, 40, 40, 0.0, 0.99, -6, -6},
      {"attacker wins", Outcome::AttackerWins, 6, 4, 125, 62, 0.99, 0.0, -13, -3},
      {"defender wins", Outcome::DefenderWins, 6, 4, 62, 125, 0.0, 0.99, -3, -11},
      {"no motivation", Outcome::AttackerWins, 0, 0, 125, 62, 0.99, 0.99, -8, -3},
  };
  for (const Case& c : cases) {
    // The defender's number comes first in the script. Taking the two in the other order would
    // change these losses, and in a game every result that follows from the same seed.
    ScriptedRandom random{c.uDefender, c.uAttacker};
    const Losses losses = drawLosses(random, c.outcome, c.ma, c.md, c.a, c.d);
    EXPECT_EQ(losses.defender, c.defenderLoss) << c.what;
    EXPECT_EQ(losses.attacker, c.attackerLoss) << c.what;
    // Both numbers must have been used, even where a motivation of 0 makes them count for nothing.
    EXPECT_EQ(random.pending(), 0u) << c.what;
  }
}

TEST(Retreat, OneFieldOnInTheAttackersDirectionWithinTheBoard) {
  struct Case {
    char letter;
    int row;
    int column;
    int rowDelta;
    int columnDelta;
  };
  // The letters are those of the orders, with o for east. The board has rows 3 to 17 and columns 2
  // to 76; at an edge the answer is no movement, and so it is for the order 0. Going west, column
  // 4 is the last from which a defender is pushed.
  const Case cases[] = {
      {'n', 4, 10, -1, 0}, {'n', 3, 10, 0, 0}, {'s', 16, 10, 1, 0}, {'s', 17, 10, 0, 0},
      {'o', 10, 75, 0, 1}, {'o', 10, 76, 0, 0}, {'w', 10, 4, 0, -1},
      // Westwards a defender in column 3 is not pushed into the last column.
      {'w', 10, 3, 0, 0},  {'w', 10, 2, 0, 0},  {'0', 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    const Displacement retreat = retreatDirection(c.letter, c.row, c.column);
    EXPECT_EQ(retreat.rowDelta, c.rowDelta) << c.letter << " at " << c.row << "," << c.column;
    EXPECT_EQ(retreat.columnDelta, c.columnDelta) << c.letter << " at " << c.row << "," << c.column;
  }
}

// Raising stops at 10, so 9.5 becomes 10 and not 10.5; lowering stops at 0, so 0.5 becomes 0.
TEST(Motivation, ChangesByOneWithinZeroToTen) {
  EXPECT_FLOAT_EQ(raisedMotivation(5.0f), 6.0f);
  EXPECT_FLOAT_EQ(raisedMotivation(9.5f), 10.0f);
  EXPECT_FLOAT_EQ(raisedMotivation(10.0f), 10.0f);
  // A rest bonus may have lifted an army above 10; a victory brings it back to 10.
  EXPECT_FLOAT_EQ(raisedMotivation(10.15f), 10.0f);
  EXPECT_FLOAT_EQ(loweredMotivation(5.0f), 4.0f);
  EXPECT_FLOAT_EQ(loweredMotivation(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(loweredMotivation(0.0f), 0.0f);
  // A defeat just takes one away. Cutting to 10 first would give 9.
  EXPECT_FLOAT_EQ(loweredMotivation(10.15f), 9.15f);
}

}  // namespace
}  // namespace tarvos::testing
