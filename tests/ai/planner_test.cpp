// The computer's planning: whole orders for every living army, and the clearly best move in
// positions that have one.
#include "ai/planner.h"
#include "ai/rollout.h"
#include "ai/search.h"

#include <gtest/gtest.h>

#include "screen/board.h"
#include "seat/computer_seats.h"
#include "state/world_file.h"
#include "support/armies.h"
#include "support/files.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// A board with only the armies a test places, and both capitals.
class PlannerPosition : public ::testing::Test {
 protected:
  PlannerPosition() {
    GameState& state = bed.game.state;
    loadArmyRoster(state);
    for (int side = kRed; side <= kBlue; ++side) {
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        Army& army = state.army(side, number);
        army.row = kFirstRow;
        army.column = kFirstColumn;
        army.count = 0;
      }
    }
    land(10, 5, terrain::kRedCapital);
    land(10, 72, terrain::kBlueCapital);
  }

  void place(int side, int number, int row, int column, int count = 40, float motivation = 5) {
    placeArmy(bed.game.state, side, number, row, column, count, motivation);
  }
  void land(int row, int column, int16_t code) { bed.game.state.terrainMap.at(column, row) = code; }

  // Red soldiers in a red city, strong blue knights two fields east of them, the red general
  // three rows below, and a blue city up north.
  void soldiersInTheirCityBesideKnights() {
    place(kRed, kKing, 10, 5, 25, 9);
    land(10, 40, terrain::kRedCity);
    place(kRed, 9, 10, 40, 40, 5);
    place(kRed, kGeneral, 13, 36, 25, 5);
    place(kBlue, kKing, 10, 72, 25, 9);
    place(kBlue, 7, 10, 42, 60, 8);
    land(5, 36, terrain::kBlueCity);
  }

  ai::RoundPlan plan(int side, int steps = 5) {
    drawBoardFrame(bed.game);
    drawTerrain(bed.game);
    drawAllArmies(bed.game);
    return planner.planRound(bed.game.state, side, steps);
  }

  // Where an army's letters lead it, if nothing stops it.
  std::pair<int, int> end(int side, int number, const ai::RoundPlan& plan) const {
    const Army& army = bed.game.state.army(side, number);
    const auto fields = walk(army.row, army.column, plan.orders[static_cast<size_t>(number - 1)]);
    return fields.empty() ? std::pair{int{army.row}, int{army.column}} : fields.back();
  }

  // The fields an army's letters lead it over, if nothing stops it.
  static std::vector<std::pair<int, int>> walk(int row, int column, const std::string& letters) {
    std::vector<std::pair<int, int>> fields;
    for (const char letter : letters) {
      if (letter == 'n') --row;
      if (letter == 's') ++row;
      if (letter == 'w') --column;
      if (letter == 'o') ++column;
      fields.push_back({row, column});
    }
    return fields;
  }

  TestBed bed;
  ai::Planner planner{1};
};

TEST_F(PlannerPosition, StepsOntoTheUndefendedEnemyCapitalNextToIt) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 7, 9, 72);  // knights right above the blue capital
  place(kBlue, kKing, 3, 40, 25, 9);
  EXPECT_EQ(plan(kRed).orders[6][0], 's');
}

TEST_F(PlannerPosition, SoldiersTakeTheOpenRoadBesideAForest) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 9, 10, 20, 60, 4.5f);
  place(kBlue, kKing, 10, 72, 25, 9);
  for (int column = 21; column <= 40; ++column) land(10, column, terrain::kForest);
  const std::string letters = plan(kRed).orders[8];
  for (const auto& [row, column] : walk(10, 20, letters)) {
    EXPECT_NE(bed.game.state.terrainMap.at(column, row), terrain::kForest) << letters;
  }
  EXPECT_GE(walk(10, 20, letters).back().second, 23) << "the soldiers still march east: " << letters;
}

// The same enemy field on a mountain, beside the road east: a weak army leaves the strong
// enemy there alone, a strong army beats the weak enemy out of its way.
TEST_F(PlannerPosition, FightsOnlyTheBattlesItCanWin) {
  struct Case {
    const char* what;
    int ownCount;
    float ownMotivation;
    int enemyCount;
    float enemyMotivation;
    bool attacks;
  };
  const Case cases[] = {
      {"weak soldiers before strong knights", 5, 1, 40, 9, false},
      {"strong soldiers before weak knights", 60, 9, 5, 1, true},
  };
  for (const Case& c : cases) {
    place(kRed, kKing, 10, 5, 25, 9);
    place(kRed, 9, 10, 30, c.ownCount, c.ownMotivation);
    place(kBlue, kKing, 10, 72, 25, 9);
    place(kBlue, 7, 10, 31, c.enemyCount, c.enemyMotivation);
    land(10, 31, terrain::kMountain);
    const std::string letters = plan(kRed).orders[8];
    EXPECT_EQ(letters[0] == 'o', c.attacks) << c.what << ": " << letters;
  }
}

// Two steps off the road to the enemy capital stands an enemy city: its conquest moves every
// army's motivation, so the soldiers take it first.
TEST_F(PlannerPosition, TakesACityTwoStepsAwayBeforeMarchingOn) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 9, 10, 30, 40, 5);
  place(kBlue, kKing, 10, 72, 25, 9);
  land(8, 30, terrain::kBlueCity);
  EXPECT_EQ(plan(kRed).orders[8].substr(0, 2), "nn");
}

// The capital's east field is open and an enemy army will be beside it next round: an army
// near the capital closes the gap instead of marching away.
TEST_F(PlannerPosition, ClosesAGapInTheRingThatAnEnemyWillReach) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, 21, 9, 5);
  place(kRed, 22, 11, 5);
  place(kRed, 23, 10, 4);
  place(kRed, 9, 12, 7, 40, 5);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 7, 10, 12, 40, 5);
  const ai::RoundPlan orders = plan(kRed);
  bool closed = false;
  for (int number = 2; number <= kArmiesPerSide; ++number) {
    if (bed.game.state.army(kRed, number).alive() && end(kRed, number, orders) == std::pair{10, 6}) closed = true;
  }
  EXPECT_TRUE(closed) << "soldiers: " << orders.orders[8] << ", guards: " << orders.orders[20] << " " << orders.orders[21]
                      << " " << orders.orders[22];
}

// The king is dead and an enemy comes near: the capital must not stand empty. The soldiers
// nearest to it hold it, the knights farther away go on with the war.
TEST_F(PlannerPosition, WithoutItsKingTheCapitalIsHeldByTheNearestArmy) {
  place(kRed, 9, 10, 8, 60, 5);
  place(kRed, 7, 12, 20, 40, 5);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 8, 10, 16, 40, 5);
  const ai::RoundPlan orders = plan(kRed);
  EXPECT_EQ(end(kRed, 9, orders), (std::pair{10, 5})) << orders.orders[8];
  EXPECT_NE(end(kRed, 7, orders), (std::pair{10, 5})) << orders.orders[6];
}

// The king, down to his last man, stands on the capital with guards on three sides; strong
// enemy knights stand on the fourth and attack him at the first step. He falls, and the
// knights would walk into the empty capital at their next step, but a guard beside him steps
// in first: in no trial of the round does the capital fall.
TEST_F(PlannerPosition, AGuardStepsIntoTheCapitalWhenTheKingFalls) {
  place(kRed, kKing, 10, 5, 1, 1);
  place(kRed, 21, 9, 5, 40, 7);
  place(kRed, 22, 11, 5, 40, 7);
  place(kRed, 23, 10, 4, 40, 7);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 7, 10, 6, 60, 9);
  const ai::RoundPlan red = plan(kRed);
  ai::RoundPlan blue;
  blue.orders[0] = "00000";
  blue.orders[6] = "wwwww";
  int kingsFallen = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    ai::Rollout trial(bed.game.state, seed);
    EXPECT_EQ(trial.playRound(red, blue), 0) << "seed " << seed << ", guards " << red.orders[20] << " "
                                             << red.orders[21] << " " << red.orders[22];
    if (!trial.state().army(kRed, kKing).alive()) ++kingsFallen;
  }
  EXPECT_EQ(kingsFallen, 20);
}

// The king is away and blue knights walk on the empty capital, four steps off. The hard
// level's plain plan sends the soldiers below the capital to the guards' field beside it, two
// steps, where they watch the knights walk in; one step further, onto the capital, and the
// knights must fight them for it. The search army by army tries the soldiers' other routes
// against the enemy's foreseen orders and finds it.
TEST_F(PlannerPosition, TheSearchArmyByArmyStepsIntoTheWayOfAnEnemyOnTheEmptyCapital) {
  place(kRed, kKing, 3, 40, 25, 9);
  place(kRed, 9, 13, 5, 40, 5);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 7, 8, 7, 40, 5);
  ai::Planner enemy(11, ai::Level::Normal);
  const ai::RoundPlan blue = enemy.planRound(bed.game.state, kBlue, 5);
  const auto capitalsLost = [&](const ai::RoundPlan& red) {
    int lost = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      ai::Rollout trial(bed.game.state, seed);
      lost += trial.playRound(red, blue) == kBlue;
    }
    return lost;
  };
  ai::Budget plain = ai::budgetOf(ai::Level::Hard);
  plain.armySearch = {};
  for (const bool search : {false, true}) {
    planner = search ? ai::Planner(4, ai::Level::Hard) : ai::Planner(4, ai::Level::Hard, plain);
    const ai::RoundPlan red = plan(kRed);
    if (search) EXPECT_EQ(capitalsLost(red), 0) << "soldiers: " << red.orders[8] << ", knights: " << blue.orders[6];
    else EXPECT_GE(capitalsLost(red), 6) << "soldiers: " << red.orders[8] << ", knights: " << blue.orders[6];
  }
}

// An enemy walks on the capital over open land, two fields away: the magician raises land
// on the field before it, mountains against knights (who fight worst out of them and are
// stopped one time in three), a forest against swordsmen and the general, who fight well out
// of mountains.
TEST_F(PlannerPosition, TheMagicianBlocksTheWayWithTheLandTheEnemyFightsWorstFrom) {
  struct Case {
    int enemy;
    char letter;
  };
  const Case cases[] = {{7, 'g'}, {17, 'w'}, {kGeneral, 'w'}};
  for (const Case& c : cases) {
    for (int number = 1; number <= kArmiesPerSide; ++number) bed.game.state.army(kBlue, number).count = 0;
    place(kRed, kKing, 10, 5, 25, 9);
    place(kRed, kMagician, 3, 3, 10, 9);
    place(kBlue, kKing, 10, 72, 25, 9);
    place(kBlue, c.enemy, 10, 8, 40, 5);
    planner = ai::Planner(5);
    plan(kRed);
    const std::optional<ai::SpellPlan> spell = planner.planSpell(bed.game.state, kRed);
    ASSERT_TRUE(spell.has_value()) << "army " << c.enemy;
    EXPECT_EQ(spell->letter, c.letter) << "army " << c.enemy;
    EXPECT_EQ((std::pair{spell->row, spell->column}), (std::pair{10, 7})) << "army " << c.enemy;
  }
}

// The blue king on his capital with a guard on each of the four fields around it.
class RingPosition : public PlannerPosition {
 protected:
  RingPosition() {
    place(kRed, kKing, 10, 5, 25, 9);
    place(kBlue, kKing, 10, 72, 25, 9);
    const int ring[4][2] = {{9, 72}, {11, 72}, {10, 71}, {10, 73}};
    for (int guard = 0; guard < 4; ++guard) place(kBlue, 21 + guard, ring[guard][0], ring[guard][1], 15, 8);
  }

  // The red armies of the attack: knights, two soldiers, swordsmen and the general, in a
  // column before the ring.
  void placeAttackers(int column) {
    const int rows[5] = {10, 8, 12, 9, 11};
    const int behind[5] = {0, 1, 1, 2, 2};
    for (size_t k = 0; k < kAttackers.size(); ++k) place(kRed, kAttackers[k], rows[k], column - behind[k], 30, 6);
  }

  // How near to the blue capital an army's letters bring it at their nearest.
  int nearest(int number, const ai::RoundPlan& plan) const {
    const Army& army = bed.game.state.army(kRed, number);
    int best = std::abs(army.row - 10) + std::abs(army.column - 72);
    for (const auto& [row, column] : walk(army.row, army.column, plan.orders[static_cast<size_t>(number - 1)])) {
      best = std::min(best, std::abs(row - 10) + std::abs(column - 72));
    }
    return best;
  }

  static constexpr std::array<int, 5> kAttackers = {7, 9, 10, 17, kGeneral};
};

// Weak knights stand before the ring with the other armies still far behind: alone they
// would be beaten by the king, so at the hard level they wait outside the reach of the ring
// until the others are there. The normal level, which does not gather, walks them up to it.
TEST_F(RingPosition, AWeakArmyBeforeARingWaitsForTheOthers) {
  placeAttackers(40);
  place(kRed, 7, 10, 64, 20, 5);
  for (const ai::Level level : {ai::Level::Hard, ai::Level::Normal}) {
    planner = ai::Planner(3, level);
    const ai::RoundPlan red = plan(kRed, 10);
    if (level == ai::Level::Hard) EXPECT_GT(nearest(7, red), 4) << red.orders[6];
    else EXPECT_LE(nearest(7, red), 2) << red.orders[6];
  }
}

// The five armies gathered before the ring, with more men than its defenders: they all go
// in within the same round. Played on against the blue king at the normal level, who fills
// the gaps of his ring each round, the capital falls in a third of the trials; the knights
// alone never take it. The gathering is the hard level's own plan, before its search army by
// army, which is left out here to keep the trials quick. (Few trials: each plans four rounds.)
TEST_F(RingPosition, TheGatheredArmiesAttackTheRingTogetherAndBreakIt) {
  ai::Budget plain = ai::budgetOf(ai::Level::Hard);
  plain.armySearch = {};
  const auto capitalsTaken = [&] {
    int taken = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      ai::Rollout trial(bed.game.state, seed);
      ai::Planner red(seed, ai::Level::Hard, plain), blue(seed + 100, ai::Level::Normal);
      int winner = 0;
      for (int round = 0; round < 4 && winner == 0; ++round) {
        const int steps = trial.nextSteps();
        winner = trial.playRound(red.planRound(trial.state(), kRed, steps), blue.planRound(trial.state(), kBlue, steps));
      }
      taken += winner == kRed;
    }
    return taken;
  };
  placeAttackers(66);
  planner = ai::Planner(3, ai::Level::Hard, plain);
  const ai::RoundPlan red = plan(kRed, 10);
  for (const int number : kAttackers) EXPECT_LE(nearest(number, red), 4) << number << ": " << red.orders[number - 1];
  const int gathered = capitalsTaken();
  for (const int number : kAttackers) {
    if (number != 7) bed.game.state.army(kRed, number).count = 0;
  }
  const int alone = capitalsTaken();
  EXPECT_GE(gathered, 2);
  EXPECT_EQ(alone, 0);
}

// Blue knights are twelve steps from an empty red city, red soldiers four steps from it
// with a blue city beyond. The hard king keeps his cities before the enemy is near: the
// soldiers walk into the red city and stay; the normal king, who holds a city only once an
// enemy is nine steps from it, sends them on to the blue city.
TEST_F(PlannerPosition, AnArmyHoldsAnOwnCityLongBeforeTheEnemyArrives) {
  place(kRed, kKing, 10, 5, 25, 9);
  land(10, 30, terrain::kRedCity);
  place(kRed, 9, 6, 30, 40, 5);
  land(4, 24, terrain::kBlueCity);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 7, 10, 42, 40, 5);
  for (const ai::Level level : {ai::Level::Hard, ai::Level::Normal}) {
    planner = ai::Planner(2, level);
    const ai::RoundPlan red = plan(kRed);
    EXPECT_EQ(end(kRed, 9, red) == (std::pair{10, 30}), level == ai::Level::Hard) << red.orders[8];
  }
}

// Strong blue knights stand two fields from red soldiers who hold a red city; a blue city
// lies up north. The hard king's general walks beside the soldiers, where his bonus counts
// in the battle that is coming, whoever attacks; the normal king's general marches on the
// city.
TEST_F(PlannerPosition, TheGeneralStepsBesideTheArmyAboutToFight) {
  soldiersInTheirCityBesideKnights();
  for (const ai::Level level : {ai::Level::Hard, ai::Level::Normal}) {
    planner = ai::Planner(2, level);
    const ai::RoundPlan red = plan(kRed);
    const auto [row, column] = end(kRed, kGeneral, red);
    const auto [soldiersRow, soldiersColumn] = end(kRed, 9, red);
    const bool beside = std::abs(row - soldiersRow) <= 1 && std::abs(column - soldiersColumn) <= 1;
    EXPECT_EQ(beside, level == ai::Level::Hard) << "general " << red.orders[2] << ", soldiers " << red.orders[8];
  }
}

// Blue soldiers hold one blue city east of the red ram guard; another blue city, empty, lies
// west of it, where red soldiers arrive within the round. The ram guard, whose bonus counts
// against an army in its own city, goes for the held city at the hard level, and leaves the
// empty one to the soldiers; at the normal level it walks to the nearer, empty city first.
TEST_F(PlannerPosition, TheRamGuardGoesForTheCityAnEnemyHolds) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kRed, kRamGuard, 10, 30, 40, 6);
  place(kRed, 9, 10, 20, 40, 5);
  place(kBlue, kKing, 10, 72, 25, 9);
  land(10, 34, terrain::kBlueCity);
  place(kBlue, 10, 10, 34, 30, 5);
  land(10, 24, terrain::kBlueCity);
  for (const ai::Level level : {ai::Level::Hard, ai::Level::Normal}) {
    planner = ai::Planner(2, level);
    const ai::RoundPlan red = plan(kRed);
    EXPECT_EQ(red.orders[kRamGuard - 1][0], level == ai::Level::Hard ? 'o' : 'w') << red.orders[kRamGuard - 1];
    const auto soldiers = walk(10, 20, red.orders[8]);
    EXPECT_NE(std::find(soldiers.begin(), soldiers.end(), std::pair{10, 24}), soldiers.end())
        << "the soldiers take the empty city: " << red.orders[8];
  }
}

TEST_F(PlannerPosition, TheKingHoldsHisCapital) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 9, 12, 40, 60, 4.5f);
  EXPECT_EQ(plan(kRed).orders[0], "00000");
}

// A weak enemy stands beside the capital, another two fields off. Beating the first would
// push it back and draw the king after it, off the capital: the search army by army leaves
// the king on his capital out, so that he stands.
TEST_F(PlannerPosition, TheSearchArmyByArmyLeavesTheKingOnHisCapital) {
  place(kRed, kKing, 10, 5, 25, 9);
  place(kBlue, kKing, 10, 72, 25, 9);
  place(kBlue, 9, 10, 6, 10, 1);
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    planner = ai::Planner(seed, ai::Level::Hard);
    EXPECT_EQ(plan(kRed).orders[0], "00000") << "seed " << seed;
  }
}

// What a trial's last round leaves to the next: a city or capital standing open to an enemy
// nearer to it than any of its own side's armies. A capital open beside an enemy weighs like
// a war about to be lost.
TEST_F(PlannerPosition, TheJudgementSeesACityOrCapitalOpenToTheNextRound) {
  struct Case {
    const char* what;
    int redRow, redColumn;    // red soldiers
    int blueRow, blueColumn;  // blue knights
    bool redKing;
    double least, most;  // the value for red
  };
  const Case cases[] = {
      {"own city open to the knights", 10, 40, 5, 25, true, -1000, -1},
      {"own city held", 5, 24, 5, 25, true, 0, 0},
      {"own city, the soldiers nearer", 5, 23, 5, 27, true, 0, 0},
      {"enemy city open to the soldiers", 5, 49, 10, 40, true, 1, 1000},
      {"no enemy near", 13, 40, 13, 45, true, 0, 0},
      {"own capital open beside the knights", 13, 40, 10, 6, false, -1e6, -1e5},
      {"own capital held by the king", 13, 40, 10, 6, true, 0, 0},
  };
  land(5, 24, terrain::kRedCity);
  land(5, 50, terrain::kBlueCity);
  for (const Case& c : cases) {
    for (int number : {kKing, 7, 9}) bed.game.state.army(kRed, number).count = 0;
    bed.game.state.army(kBlue, 7).count = 0;
    if (c.redKing) place(kRed, kKing, 10, 5, 25, 9);
    place(kRed, 9, c.redRow, c.redColumn);
    place(kBlue, kKing, 10, 72, 25, 9);
    place(kBlue, 7, c.blueRow, c.blueColumn);
    drawBoardFrame(bed.game);
    drawTerrain(bed.game);
    const double value = ai::nextRoundThreats(bed.game.state, ai::terrainOf(bed.game.state), kRed, 3);
    EXPECT_GE(value, c.least) << c.what;
    EXPECT_LE(value, c.most) << c.what;
  }
}

// Red soldiers hold their city; strong blue knights stand two fields east of it. In the city
// the soldiers fight with its walls, and on open land beside it they leave it to the knights:
// they stay. Two trials of a route are a small sample, and a search that took every route
// its draws favoured by a little sends them out in most of its seeds; the hard king takes
// another route only where it is clearly better.
TEST_F(PlannerPosition, TheSearchArmyByArmyTakesOnlyARouteClearlyBetter) {
  soldiersInTheirCityBesideKnights();
  for (const bool clearly : {true, false}) {
    ai::Budget budget = ai::budgetOf(ai::Level::Hard);
    if (!clearly) budget.armySearch.margin = 0;
    int left = 0;
    std::string routes;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      planner = ai::Planner(seed, ai::Level::Hard, budget);
      const ai::RoundPlan red = plan(kRed);
      if (end(kRed, 9, red) != std::pair{10, 40}) ++left, routes += red.orders[8] + " ";
    }
    if (clearly) EXPECT_LE(left, 3) << "the soldiers left the city: " << routes;
    else EXPECT_GE(left, 10) << "the soldiers left the city: " << routes;
  }
}

TEST(PlannerOrders, AreWholeForEveryLivingArmyAndEmptyForTheDead) {
  struct Case {
    const char* world;
    int side;
    int steps;
    std::vector<int> dead;
  };
  const Case cases[] = {
      {"first", kRed, 5, {}},
      {"first", kBlue, 10, {2, 16}},
      {"duell", kRed, 10, {1}},
      {"duell", kBlue, 5, {3, 4, 25}},
  };
  for (const Case& c : cases) {
    TestBed bed;
    ASSERT_EQ(decodeWorld(shippedWorldFile(c.world), bed.game.state), "");
    for (const int number : c.dead) bed.game.state.army(c.side, number).count = 0;
    drawBoardFrame(bed.game);
    drawTerrain(bed.game);
    drawAllArmies(bed.game);
    ai::Planner planner(42);
    const ai::RoundPlan plan = planner.planRound(bed.game.state, c.side, c.steps);
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const std::string& letters = plan.orders[static_cast<size_t>(number - 1)];
      if (!bed.game.state.army(c.side, number).alive()) {
        EXPECT_EQ(letters, "") << c.world << " army " << number;
        continue;
      }
      EXPECT_EQ(letters.size(), static_cast<size_t>(c.steps)) << c.world << " army " << number;
      EXPECT_EQ(letters.find_first_not_of("nswo0"), std::string::npos) << letters;
    }
  }
}

// The other king's orders of the round are never read: whatever they are, as red or as blue,
// at every level, the plan is the same.
TEST(PlannerOrders, NeverDependOnTheOtherKingsOrders) {
  for (const ai::Level level : {ai::Level::Easy, ai::Level::Normal, ai::Level::Hard}) {
    for (const int side : {kRed, kBlue}) {
      TestBed bed;
      ASSERT_EQ(decodeWorld(shippedWorldFile("first"), bed.game.state), "");
      drawBoardFrame(bed.game);
      drawTerrain(bed.game);
      drawAllArmies(bed.game);
      std::vector<ai::RoundPlan> plans;
      for (const char letter : {'0', 'o', 's'}) {
        for (int number = 1; number <= kArmiesPerSide; ++number) {
          for (int step = 1; step <= kMaxSteps; ++step) bed.game.state.order(otherSide(side), number, step) = letter;
        }
        for (const bool known : {false, true}) {
          ComputerKing king(77, level);
          plans.push_back(king.planRound(bed.game.state, side, 10, known));
        }
      }
      for (const ai::RoundPlan& plan : plans) EXPECT_EQ(plan.orders, plans.front().orders) << side;
    }
  }
}

TEST(PlannerOrders, TheSameSeedPlansTheSameRoundAndNeverDrawsFromTheGame) {
  TestBed bed;
  ASSERT_EQ(decodeWorld(shippedWorldFile("first"), bed.game.state), "");
  drawBoardFrame(bed.game);
  drawTerrain(bed.game);
  drawAllArmies(bed.game);
  bed.random.push(0.25);
  for (const ai::Level level : {ai::Level::Normal, ai::Level::Hard}) {
    ai::Planner one(9, level), other(9, level);
    EXPECT_EQ(one.planRound(bed.game.state, kRed, 5).orders, other.planRound(bed.game.state, kRed, 5).orders);
  }
  EXPECT_EQ(bed.random.pending(), 1u) << "the planning took a draw of the game";
}

}  // namespace
}  // namespace tarvos::testing
