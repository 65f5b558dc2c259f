// Battles on a small board: telling own from enemy armies, the bonuses, the values, and the
// consequences of each outcome with the retreat, the losses and the death notices.
#include "battle/combat.h"

#include <gtest/gtest.h>

#include "battle/movement.h"
#include "battle_board.h"

namespace tarvos::testing {
namespace {

// Battles are fought here with scripted random values, either through resolveBattle, through the
// preparation and the values alone, or within a whole army turn. The queue has to match the order
// in which a battle draws: three factors for the attacker, three for the defender, the defender's
// loss, the attacker's loss, and after some outcomes one draw for whether the winner forgets its
// orders. A value out of place shifts those behind it and changes the result. A battle also waits
// for one key, and each death notice for another, so the key strings follow from the expected
// deaths.
constexpr int kSoldiers = 9;
constexpr int kOtherSoldiers = 10;
constexpr int kSwordsmen = 17;

// u values for r1, r2, r3 of one party.
void pushFactors(ScriptedRandom& random, int r1, int r2, int r3) {
  // The factors come from fixed ranges: r1 from 13 to 15, r2 from 2 to 4 and r3 from 3 to 6. The
  // last two arguments are the number of values and the lowest one.
  random.pushWhole(r1, 3, 13);
  random.pushWhole(r2, 3, 2);
  random.pushWhole(r3, 4, 3);
}

// Orders are forgotten when each step from 1 to kMaxSteps holds '0'. One remaining letter is
// enough to make this false.
bool ordersForgotten(const GameState& state, int side, int army) {
  for (int step = 1; step <= kMaxSteps; ++step) {
    if (state.order(side, army, step) != '0') return false;
  }
  return true;
}

// Red soldiers at (8, 10) march east against blue soldiers at (8, 11).
class Skirmish : public BattleBoard {
 public:
  // One key is the default because a battle without deaths waits once. Tests in which no battle
  // comes about pass an empty string.
  explicit Skirmish(std::string_view keys = "x") : BattleBoard(keys) {}

  // Queues everything up to the losses but not the draw for the winner's orders, which the caller
  // adds if the retreat succeeds. With 50 men the defender survives its loss of 13; with 10 it is
  // wiped out.
  void attackerWinsClearly(int defenderCount = 50) {
    place(kRed, kSoldiers, 8, 10, 100, 10.0f);
    place(kBlue, kSoldiers, 8, 11, defenderCount, 1.0f);
    orders(kRed, kSoldiers, "oooo");
    orders(kBlue, kSoldiers, "wwww");
    // 150 + 169 + 56 = 375 against 13 + 84 + 28 = 125: 400 is more than twice 125.
    pushFactors(random, 15, 4, 6);
    pushFactors(random, 13, 2, 3);
    random.push(0.5);  // the defender loses floor(10 × .5 + 8) = 13
    random.push(0.5);  // the attacker floor(1 × .5 + 3) = 3
  }
};

TEST(Battle, OwnArmyOrOwnFieldInTheWayStopsTheStepSilently) {
  struct Case {
    const char* what;
    int rowDelta;
    int columnDelta;
  };
  // With both deltas at 0 the field ahead is the attacker's own, so the army meets itself there.
  // It has to be treated like any other own army and not be fought.
  for (const Case c : {Case{"own army ahead", 0, 1}, Case{"step off the board left the deltas at 0", 0, 0}}) {
    Skirmish bed("");
    bed.place(kRed, kSoldiers, 8, 10);
    bed.place(kRed, kOtherSoldiers, 8, 11);
    bed.mover(kRed, kSoldiers, c.rowDelta, c.columnDelta);
    bed.result = resolveBattle(bed.game, bed.moving);
    EXPECT_EQ(bed.result.rowDelta, 0) << c.what;
    EXPECT_EQ(bed.result.columnDelta, 0) << c.what;
    EXPECT_TRUE(bed.frontend.sounds().empty()) << c.what;
    EXPECT_EQ(bed.game.state.counters(kRed), SideCounters{}) << c.what;
    EXPECT_EQ(bed.random.pending(), 0u) << c.what;
  }
}

// The colour of the field is blue, but the lookup finds no blue army with this glyph. Without a
// defender there is nothing to fight, so the step is dropped without a sound.
TEST(Battle, GlyphThatNoEnemyCarriesIsTreatedAsAnOwnArmy) {
  Skirmish bed("");
  bed.place(kRed, kSoldiers, 8, 10);
  setField(bed.game, 8, 11, '?', 9);
  bed.mover(kRed, kSoldiers, 0, 1);
  bed.result = resolveBattle(bed.game, bed.moving);
  EXPECT_EQ(bed.result.columnDelta, 0);
  EXPECT_TRUE(bed.frontend.sounds().empty());
}

TEST(Battle, DefenderIsTheEnemyArmyWithTheGlyphOnTheField) {
  GameState state;
  loadArmyRoster(state);
  EXPECT_EQ(armyWithGlyph(state, kBlue, glyph::kGeneral), kGeneral);
  EXPECT_EQ(armyWithGlyph(state, kBlue, 98), 5);
  // The answer 0 means that no army of this side carries the glyph, so callers must check for it
  // before using the result as an army number.
  EXPECT_EQ(armyWithGlyph(state, kBlue, '?'), 0);
  // Were two armies to share a glyph, the later one would be taken.
  state.army(kBlue, 20).glyph = 98;
  EXPECT_EQ(armyWithGlyph(state, kBlue, 98), 20);
}

TEST(Battle, BonusesForTerrainAndLeadersOfBothParties) {
  Skirmish bed;
  bed.terrain(8, 10, terrain::kForest);
  bed.place(kRed, kSoldiers, 8, 10);
  // The general stands diagonally next to the red soldiers and two columns away from the blue
  // ones, so he can affect one party alone. The blue king is placed the same way on the other
  // side.
  bed.place(kRed, kGeneral, 9, 9);
  bed.terrain(8, 11, terrain::kBlueCity);
  bed.place(kBlue, kSoldiers, 8, 11);
  bed.place(kBlue, kKing, 7, 12);
  bed.mover(kRed, kSoldiers, 0, 1);
  // The preparation already counts the city attack, before a single factor is drawn. It therefore
  // belongs in a battle exactly once.
  const Battle battle = prepareBattle(bed.game, bed.moving, kSoldiers);
  EXPECT_EQ(battle.attacker.terrainBonus, -5);
  EXPECT_EQ(battle.attacker.leaderBonus, 7);
  EXPECT_EQ(battle.defender.terrainBonus, 10);
  EXPECT_EQ(battle.defender.leaderBonus, 6);
  // Fighting an army in its own city counts as a city attack of the attacker's side.
  EXPECT_EQ(bed.game.state.counters(kRed).cityAttacks, 1);
  EXPECT_EQ(bed.game.state.counters(kBlue).cityAttacks, 0);
}

TEST(Battle, CityAttackCountedOnlyWhenTheDefenderHoldsItsOwnCityOrCapital) {
  struct Case {
    int16_t defenderField;
    int16_t attackerField;
    int cityAttacks;
  };
  // What matters is whose city the defender stands in. A blue army in a red city does not count,
  // and neither does an attacker that sets out from its own city or capital.
  const Case cases[] = {{terrain::kBlueCity, terrain::kOpenLand, 1},
                        {terrain::kBlueCapital, terrain::kOpenLand, 1},
                        {terrain::kRedCity, terrain::kOpenLand, 0},
                        {terrain::kOpenLand, terrain::kRedCity, 0},
                        {terrain::kOpenLand, terrain::kRedCapital, 0}};
  for (const Case& c : cases) {
    Skirmish bed;
    bed.terrain(8, 10, c.attackerField);
    bed.terrain(8, 11, c.defenderField);
    bed.place(kRed, kSoldiers, 8, 10);
    bed.place(kBlue, kSoldiers, 8, 11);
    bed.mover(kRed, kSoldiers, 0, 1);
    // The returned battle is not needed here, since the counter changes during the preparation.
    prepareBattle(bed.game, bed.moving, kSoldiers);
    EXPECT_EQ(bed.game.state.counters(kRed).cityAttacks, c.cityAttacks) << c.defenderField << "/" << c.attackerField;
  }
}

TEST(Battle, LeadersAroundAnArmyAreReadColumnByColumn) {
  // The king stands in the left column below, the magician in the right column above: read
  // by columns the magician comes last, read by rows the king would.
  Skirmish bed;
  bed.place(kRed, kSoldiers, 8, 10);
  bed.place(kRed, kKing, 9, 9);
  bed.place(kRed, kMagician, 7, 11);
  // Leader bonuses are not added up: the king's 6 and the magician's 5 give 5 and not 11. The
  // leader read last replaces the earlier one, which is why the reading order matters.
  EXPECT_EQ(leaderBonus(neighbourhoodAt(bed.game, 8, 10), kRed), 5);
}

TEST(Battle, LeaderOnTheFrameNeverCounts) {
  Skirmish bed;
  bed.place(kRed, kSoldiers, 3, 2);
  // Column 1 belongs to the frame and not to the board, so the leaders are written straight into
  // the text screen instead of being placed. Their glyphs and colour are right, and it is the
  // position alone that rules them out.
  bed.screens.text.setCell(2, 1, Cell{glyph::kKing, makeAttribute(kLightRed)});
  bed.screens.text.setCell(4, 1, Cell{glyph::kGeneral, makeAttribute(kLightRed)});
  EXPECT_EQ(leaderBonus(neighbourhoodAt(bed.game, 3, 2), kRed), 0);
  // A real leader inside the board is still found from the corner, which shows that the 0 above
  // does not come from skipping the search at the edge.
  bed.place(kRed, kMagician, 4, 3);
  EXPECT_EQ(leaderBonus(neighbourhoodAt(bed.game, 3, 2), kRed), 5);
}

TEST(Battle, ValuesDrawFactorsForTheAttackerThenTheDefender) {
  Skirmish bed;
  bed.place(kRed, kSoldiers, 8, 10, 10, 5.0f);
  bed.place(kBlue, kSoldiers, 8, 11, 10, 5.0f);
  bed.mover(kRed, kSoldiers, 0, 1);
  Battle battle = prepareBattle(bed.game, bed.moving, kSoldiers);
  // The two parties are alike, so the factors alone tell them apart. If the defender drew first,
  // the attacker would get 75 + 16 + 56 = 147 and the defender 65 + 16 + 28 = 109.
  pushFactors(bed.random, 13, 2, 3);
  pushFactors(bed.random, 15, 4, 6);
  computeBattleValues(bed.game, battle);
  EXPECT_EQ(battle.attacker.battleValue, 65 + 16 + 28);
  EXPECT_EQ(battle.defender.battleValue, 75 + 16 + 56);
}

TEST(Battle, WinnerFollowsTheDefenderThatFellBack) {
  Skirmish bed;
  bed.attackerWinsClearly();
  bed.random.pushWhole(2, 4, 1);  // the attacker keeps its orders
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  const Army& attacker = bed.army(kRed, kSoldiers);
  const Army& defender = bed.army(kBlue, kSoldiers);
  EXPECT_EQ(attacker.row, 8);
  EXPECT_EQ(attacker.column, 11);
  // The defender falls back one field in the direction of the attack, which clears column 11 for
  // the winner. The attacker then follows as the normal move of its turn.
  EXPECT_EQ(defender.column, 12);
  EXPECT_EQ(bed.characterOf(8, 10), glyph::kBlank);
  EXPECT_EQ(bed.characterOf(8, 11), 102);
  // The glyph alone does not say whose soldiers these are; the colour shows that the field has
  // changed hands.
  EXPECT_EQ(bed.attributeOf(8, 11), makeAttribute(kLightRed));
  EXPECT_EQ(bed.attributeOf(8, 12), makeAttribute(kLightBlue));
  // The losses queued by the fixture are 3 for the attacker and 13 for the defender: 100 - 3 = 97
  // and 50 - 13 = 37. The attacker's motivation was already at the limit of 10 and stays there.
  EXPECT_EQ(attacker.count, 97);
  EXPECT_EQ(defender.count, 37);
  EXPECT_FLOAT_EQ(attacker.motivation, 10.0f);
  EXPECT_FLOAT_EQ(defender.motivation, 0.0f);
  EXPECT_TRUE(ordersForgotten(bed.game.state, kBlue, kSoldiers));
  EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 2), 'o');
  EXPECT_EQ(bed.game.state.counters(kRed).battleWins, 1);
  EXPECT_EQ(bed.game.state.counters(kBlue).battleWins, 0);
  EXPECT_EQ(bed.tonesPlayed(), kBattleTuneNotes);
  // Blink of the turn, blinks of both armies, the losses held for 6 seconds.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 10 * 0.1 + 6);
  EXPECT_EQ(bed.random.pending(), 0u);
}

TEST(Battle, WinnerForgetsItsOrdersInOneOfFourAfterARetreat) {
  // The draw of 1 makes the winner forget. The neighbouring 2 and the upper end 4 show that no
  // other tested value does so.
  for (const int draw : {1, 2, 4}) {
    Skirmish bed;
    bed.attackerWinsClearly();
    bed.random.pushWhole(draw, 4, 1);
    bed.mover(kRed, kSoldiers, 0, 1);
    bed.result = resolveBattle(bed.game, bed.moving);
    EXPECT_EQ(ordersForgotten(bed.game.state, kRed, kSoldiers), draw == 1) << draw;
  }
}

// A retreat needs a free field behind the defender. If it is blocked, the attacker still scores
// the win and the defender still loses men, motivation and orders, but nobody moves and the draw
// for the winner's orders is left out.
TEST(Battle, BlockedRetreatLeavesBothInPlaceButTheDefenderStillPays) {
  struct Case {
    const char* what;
    int attackerRow;
    int attackerColumn;
    char letter;
    int defenderRow;
    int defenderColumn;
    // Puts the obstacle behind the defender after both armies are placed. The lambdas capture
    // nothing, so they fit a plain function pointer, and the edge cases pass an empty one.
    void (*block)(BattleBoard&);
  };
  const Case cases[] = {
      {"forest behind", 8, 10, 'o', 8, 11, [](BattleBoard& b) { b.terrain(8, 12, terrain::kForest); }},
      {"own city behind", 8, 10, 'o', 8, 11, [](BattleBoard& b) { b.terrain(8, 12, terrain::kBlueCity); }},
      {"army behind", 8, 10, 'o', 8, 11, [](BattleBoard& b) { b.place(kBlue, kOtherSoldiers, 8, 12); }},
      {"east edge", 8, 75, 'o', 8, 76, [](BattleBoard&) {}},
      {"north edge", 4, 10, 'n', 3, 10, [](BattleBoard&) {}},
      {"south edge", 16, 10, 's', 17, 10, [](BattleBoard&) {}},
      {"column 3 going west", 8, 4, 'w', 8, 3, [](BattleBoard&) {}},
  };
  for (const Case& c : cases) {
    Skirmish bed;
    bed.place(kRed, kSoldiers, c.attackerRow, c.attackerColumn, 100, 10.0f);
    bed.place(kBlue, kSoldiers, c.defenderRow, c.defenderColumn, 50, 1.0f);
    c.block(bed);
    bed.orders(kRed, kSoldiers, std::string(4, c.letter));
    // The defender needs orders of its own, so that finding them gone afterwards proves something.
    bed.orders(kBlue, kSoldiers, "ssss");
    pushFactors(bed.random, 15, 4, 6);
    pushFactors(bed.random, 13, 2, 3);
    bed.random.push(0.5);
    bed.random.push(0.5);
    bed.random.push(0.0);  // would make the attacker forget its orders, were it drawn
    // The deltas come from the two positions: in the north case 3 - 4 = -1 row and 10 - 10 = 0
    // columns.
    bed.mover(kRed, kSoldiers, c.defenderRow - c.attackerRow, c.defenderColumn - c.attackerColumn);
    bed.result = resolveBattle(bed.game, bed.moving);

    EXPECT_EQ(bed.result.rowDelta, 0) << c.what;
    EXPECT_EQ(bed.result.columnDelta, 0) << c.what;
    const Army& defender = bed.army(kBlue, kSoldiers);
    EXPECT_EQ(defender.row, c.defenderRow) << c.what;
    EXPECT_EQ(defender.column, c.defenderColumn) << c.what;
    EXPECT_EQ(bed.attributeOf(c.defenderRow, c.defenderColumn), makeAttribute(kLightBlue)) << c.what;
    EXPECT_EQ(defender.count, 37) << c.what;
    EXPECT_FLOAT_EQ(defender.motivation, 0.0f) << c.what;
    EXPECT_TRUE(ordersForgotten(bed.game.state, kBlue, kSoldiers)) << c.what;
    EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 1), c.letter) << c.what;
    EXPECT_EQ(bed.game.state.counters(kRed).battleWins, 1) << c.what;
    // One value must still be waiting, the 0.0 queued last. It shows that the attacker kept its
    // orders because no draw took place and not because of a lucky one.
    EXPECT_EQ(bed.random.pending(), 1u) << c.what;
  }
}

TEST(Battle, DefenderBeatenToTheLastManVanishesAndTheWinnerMovesIn) {
  Skirmish bed("xy");
  // Ten men cannot cover a loss of 13, so the count stops at 0 instead of going negative.
  bed.attackerWinsClearly(10);
  bed.random.pushWhole(2, 4, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
  const Army& defender = bed.army(kBlue, kSoldiers);
  EXPECT_EQ(defender.count, 0);
  EXPECT_EQ(bed.army(kRed, kSoldiers).column, 11);
  // The field behind stays empty: a defender without survivors is taken off the board and not
  // drawn on its line of retreat.
  EXPECT_EQ(bed.characterOf(8, 12), glyph::kBlank);
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);  // the death notice waited for its key
}

// The roles are reversed: the defender wins, so the loser that forgets its orders for certain is
// the attacker, and the draw of one in four applies to the defender.
TEST(Battle, DefenderWinsAndTheBeatenAttackerForgetsItsOrders) {
  for (const int draw : {1, 3}) {
    Skirmish bed;
    bed.place(kRed, kSoldiers, 8, 10, 50, 1.0f);
    bed.place(kBlue, kSoldiers, 8, 11, 100, 9.5f);
    bed.orders(kRed, kSoldiers, "oooo");
    bed.orders(kBlue, kSoldiers, "wwww");
    pushFactors(bed.random, 13, 2, 3);  // 13 + 84 + 28 = 125
    pushFactors(bed.random, 15, 4, 6);  // 142 + 169 + 56 = 367
    bed.random.push(0.5);                // the defender loses floor(1 × .5 + 3) = 3
    bed.random.push(0.5);                // the attacker floor(9.5 × .5 + 8) = 12
    bed.random.pushWhole(draw, 4, 1);
    bed.mover(kRed, kSoldiers, 0, 1);
    // The losses are still drawn for the defender first, although it is the winner here. That
    // leaves 100 - 3 = 97 and 50 - 12 = 38 men.
    bed.result = resolveBattle(bed.game, bed.moving);

    const Army& attacker = bed.army(kRed, kSoldiers);
    const Army& defender = bed.army(kBlue, kSoldiers);
    // A beaten attacker simply stays where it is. It has not entered the field yet, so no retreat
    // is needed, and the winning defender does not advance either.
    EXPECT_EQ(bed.result.columnDelta, 0);
    EXPECT_EQ(attacker.count, 38);
    EXPECT_EQ(defender.count, 97);
    EXPECT_FLOAT_EQ(attacker.motivation, 0.0f);
    // The winner's motivation rises from 9.5 but stops at the limit of 10.
    EXPECT_FLOAT_EQ(defender.motivation, 10.0f);
    EXPECT_TRUE(ordersForgotten(bed.game.state, kRed, kSoldiers));
    EXPECT_EQ(ordersForgotten(bed.game.state, kBlue, kSoldiers), draw == 1) << draw;
    EXPECT_EQ(bed.game.state.counters(kBlue).battleWins, 1);
    EXPECT_EQ(bed.game.state.counters(kRed).battleWins, 0);
    EXPECT_EQ(defender.column, 11);
  }
}

// Neither value is more than twice the other, 221 against 191, so the battle is a draw.
// Motivation, orders and win counters stay as they were, and no draw for forgetting orders is
// made.
TEST(Battle, DrawCostsTheWeakerTwoMenMoreAndChangesNothingElse) {
  Skirmish bed;
  bed.place(kRed, kSoldiers, 8, 10, 50, 5.0f);
  bed.place(kBlue, kSoldiers, 8, 11, 50, 5.0f);
  bed.orders(kRed, kSoldiers, "oooo");
  bed.orders(kBlue, kSoldiers, "wwww");
  pushFactors(bed.random, 14, 3, 4);  // 70 + 84 + 42 = 196, raised to 221
  pushFactors(bed.random, 13, 3, 4);  // 65 + 84 + 42 = 191
  bed.random.push(0.0);                // the defender loses floor(1 + 2.5) = 3, and 2 more
  bed.random.push(0.0);                // the attacker 3
  bed.mover(kRed, kSoldiers, 0, 1);
  bed.result = resolveBattle(bed.game, bed.moving);

  EXPECT_EQ(bed.result.columnDelta, 0);
  EXPECT_EQ(bed.army(kRed, kSoldiers).count, 47);
  EXPECT_EQ(bed.army(kBlue, kSoldiers).count, 45);
  EXPECT_FLOAT_EQ(bed.army(kRed, kSoldiers).motivation, 5.0f);
  EXPECT_FLOAT_EQ(bed.army(kBlue, kSoldiers).motivation, 5.0f);
  EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 3), 'o');
  EXPECT_EQ(bed.game.state.order(kBlue, kSoldiers, 3), 'w');
  EXPECT_EQ(bed.game.state.counters(kRed).battleWins + bed.game.state.counters(kBlue).battleWins, 0);
  EXPECT_EQ(bed.random.pending(), 0u);
  // The screen keeps the result: the marker stands with the stronger attacker.
  EXPECT_EQ(bed.textAt(21, 37, 5), "REMIS");
  EXPECT_EQ(bed.textAt(22, 36, 1), "*");
  // The attacker's losses begin in column 36 and the defender's in column 41. The blanks after the
  // number are compared too, so digits left over from a longer number would be noticed.
  EXPECT_EQ(bed.textAt(23, 36, 4), "-3  ");
  EXPECT_EQ(bed.textAt(23, 41, 4), "-5  ");
}

TEST(Battle, WhenBothArmiesDieTheAttackersNoticeComesFirst) {
  Skirmish bed("xyz");
  std::vector<std::string> noticeLines;
  std::vector<uint8_t> noticeColours;
  bed.frontend.onBlock([&] {
    noticeLines.push_back(bed.lineText(22));
    noticeColours.push_back(bed.attributeAt(22, 2));
  });
  bed.place(kRed, kSoldiers, 8, 10, 2, 4.0f);
  bed.place(kBlue, kSwordsmen, 8, 11, 2, 4.0f);
  bed.orders(kRed, kSoldiers, "oooo");
  pushFactors(bed.random, 13, 2, 3);  // 52 + 3 + 28 = 83
  pushFactors(bed.random, 13, 2, 3);  // 52 + 3 + 32 = 87: a draw
  bed.random.push(0.0);                // floor(1 + 2) = 3 for the defender
  bed.random.push(0.0);                // and 3 + 2 for the weaker attacker
  // After the losses, each death notice draws its wording from 1 to 8. The first value goes to the
  // attacker's notice and the second to the defender's, so the different verbs confirm the order.
  bed.random.pushWhole(3, 8, 1);
  bed.random.pushWhole(7, 8, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  // There are three waits: the first belongs to the battle and the other two to the notices, so
  // the checks begin at index 1.
  ASSERT_EQ(noticeLines.size(), 3u);
  EXPECT_EQ(noticeLines[1], " Ihre Truppe : Soldaten ist krepiert .");
  EXPECT_EQ(noticeColours[1], 12);
  EXPECT_EQ(noticeLines[2], " Ihre Truppe : Schwertkämpfer ist gestorben .");
  EXPECT_EQ(noticeColours[2], 9);
  EXPECT_EQ(bed.army(kRed, kSoldiers).count, 0);
  EXPECT_EQ(bed.army(kBlue, kSwordsmen).count, 0);
  // With both armies dead, both fields must be empty, and the attacker does not move into the
  // defender's place.
  EXPECT_EQ(bed.characterOf(8, 10), glyph::kBlank);
  EXPECT_EQ(bed.characterOf(8, 11), glyph::kBlank);
}

TEST(Battle, WinnerOnTheFieldOfAnArmyInItsCityDoesNotConquerIt) {
  Skirmish bed;
  // The city is set first, so the blue army placed by the fixture stands in it. The field is then
  // won in battle and not through enterCity, so its owner does not change.
  bed.terrain(8, 11, terrain::kBlueCity);
  bed.attackerWinsClearly();
  bed.random.pushWhole(2, 4, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);
  ASSERT_EQ(bed.army(kRed, kSoldiers).column, 11);
  EXPECT_EQ(bed.army(kRed, kSoldiers).terrainUnder, terrain::kBlueCity);
  // Taking the army off the field puts its terrainUnder back on the board, which shows that the
  // city is still blue.
  eraseArmy(bed.game, kRed, kSoldiers);
  EXPECT_EQ(bed.attributeOf(8, 11), terrain::kBlueCity);
  // The one attack was counted when the battle was prepared; moving in afterwards adds no second
  // one.
  EXPECT_EQ(bed.game.state.counters(kRed).cityAttacks, 1);
}

}  // namespace
}  // namespace tarvos::testing
