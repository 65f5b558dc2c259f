// Cities and capitals: moving in, the king's capital move, conquest and its effect on every
// army, the walls, and the fall or defence of the enemy capital.
#include "battle/cities.h"

#include <gtest/gtest.h>

#include "battle/movement.h"
#include "battle_board.h"
#include "flow/round_loop.h"
#include "platform/program_end.h"

namespace tarvos::testing {
namespace {

// Each test builds a small board, sets the fields and armies, queues the random draws a step will
// take, and then either runs a full army turn from an order letter or calls enterCity or
// enterCapital directly. The full turn also moves the army, while the direct call stops at the
// StepResult, so messages and fields can be read before the move. Terrain is set before an army is
// put on the same field, so that the army has it underfoot. A draw of 1 out of 1 to 4 lets the
// defence hold; the tests use 2 and 4 for a fall.
constexpr int kArchers = 4;
constexpr int kKnights = 7;
constexpr int kSoldiers = 9;

TEST(Cities, OwnCityOrCapitalIsSimplyEntered) {
  struct Case {
    int side;
    int army;
    int16_t field;
  };
  // The last two rows send a king into a capital of his own side. That must behave like an
  // ordinary entry and not like a capital move.
  const Case cases[] = {{kRed, kSoldiers, terrain::kRedCity},    {kRed, kSoldiers, terrain::kRedCapital},
                        {kBlue, kSoldiers, terrain::kBlueCity},  {kBlue, kKing, terrain::kBlueCapital},
                        {kRed, kKing, terrain::kRedCapital}};
  for (const Case& c : cases) {
    BattleBoard bed;
    bed.place(c.side, c.army, 8, 10);
    bed.terrain(8, 11, c.field);
    bed.orders(c.side, c.army, "o");
    runArmyTurn(bed.game, c.side, c.army, bed.step);
    const Army& army = bed.army(c.side, c.army);
    EXPECT_EQ(army.column, 11) << c.field;
    EXPECT_EQ(army.terrainUnder, c.field) << c.field;
    // Comparing with a fresh SideCounters covers the whole set at once, so an entry into an own
    // field may count neither as a city attack nor as a capital move.
    EXPECT_EQ(bed.game.state.counters(c.side), SideCounters{}) << c.field;
    EXPECT_TRUE(bed.frontend.sounds().empty()) << c.field;
    EXPECT_EQ(bed.random.pending(), 0u);
  }
}

// The side starts with two capitals, one bare and one under an army, so the test fails if the move
// stops at the first one found or looks at the visible fields alone.
TEST(Cities, KingEnteringAnOwnCityMovesEveryCapitalOfHisSideThere) {
  for (const int side : {kRed, kBlue}) {
    const int enemy = otherSide(side);
    BattleBoard bed;
    bed.terrain(5, 5, capitalCode(side));
    bed.terrain(12, 40, capitalCode(side));
    bed.terrain(15, 70, capitalCode(enemy));
    bed.place(side, kArchers, 12, 40);  // an army standing in the old capital
    bed.terrain(8, 11, cityCode(side));
    bed.place(side, kKing, 8, 10);
    bed.orders(side, kKing, "o");
    runArmyTurn(bed.game, side, kKing, bed.step);

    const Army& king = bed.army(side, kKing);
    EXPECT_EQ(king.column, 11) << side;
    EXPECT_EQ(king.terrainUnder, capitalCode(side)) << side;
    // The bare capital is turned back into a city on the board itself. The one under the archers
    // shows their glyph and colour there, so its change has to reach their terrainUnder instead.
    EXPECT_EQ(bed.attributeOf(5, 5), cityCode(side)) << side;
    EXPECT_EQ(bed.army(side, kArchers).terrainUnder, cityCode(side)) << side;
    // The archers' glyph must still stand on the field: turning the capital beneath them into a
    // city may not draw a city block over the army.
    EXPECT_EQ(bed.characterOf(12, 40), 97) << side;
    EXPECT_EQ(bed.attributeOf(15, 70), capitalCode(enemy)) << side;
    EXPECT_EQ(bed.game.state.counters(side).capitalMoves, 1) << side;
    EXPECT_EQ(bed.game.state.counters(side).cityAttacks, 0) << side;
    EXPECT_EQ(bed.game.state.counters(enemy).capitalMoves, 0) << side;
  }
}

// A conquest adds 1 to the motivation of the conqueror's armies and takes 1 from the enemy's, held
// between 0 and 10. For example 9.5 ends at 10 and not at 10.5, and 0.5 ends at 0 and not at -0.5.
TEST(Cities, ConquestRaisesTheConquerorsAndLowersTheOthersDeadOrAlive) {
  for (const int side : {kRed, kBlue}) {
    const int enemy = otherSide(side);
    BattleBoard bed;
    bed.place(side, kSoldiers, 8, 10, 50, 5.0f);
    bed.terrain(8, 11, cityCode(enemy));
    // Two orders are given but one turn carries out a single step, so the army must end in column
    // 11 and not in column 12.
    bed.orders(side, kSoldiers, "oo");
    GameState& state = bed.game.state;
    state.army(side, kKing).motivation = 9.5f;  // dead, still gains
    state.army(side, kArchers).motivation = 10.0f;
    state.army(enemy, kArchers).motivation = 0.5f;
    state.army(enemy, kKnights).motivation = 7.25f;
    // A living enemy army loses motivation just like the ones that were never placed: 3 becomes 2.
    bed.place(enemy, kKing, 14, 40, 20, 3.0f);
    // The arguments are the wanted value, the number of possible values and the lowest one. This
    // yields 2 out of 1 to 4, and the walls fall.
    bed.random.pushWhole(2, 4, 1);
    runArmyTurn(bed.game, side, kSoldiers, bed.step);

    EXPECT_FLOAT_EQ(state.army(side, kSoldiers).motivation, 6.0f) << side;
    EXPECT_FLOAT_EQ(state.army(side, kKing).motivation, 10.0f) << side;
    EXPECT_FLOAT_EQ(state.army(side, kArchers).motivation, 10.0f) << side;
    // Army 26 was given neither men nor motivation. It rises from 0 to 1 on the conqueror's side,
    // and its enemy counterpart stays at 0 because of the lower limit.
    EXPECT_FLOAT_EQ(state.army(side, 26).motivation, 1.0f) << side;
    EXPECT_FLOAT_EQ(state.army(enemy, kArchers).motivation, 0.0f) << side;
    EXPECT_FLOAT_EQ(state.army(enemy, kKnights).motivation, 6.25f) << side;
    EXPECT_FLOAT_EQ(state.army(enemy, kKing).motivation, 2.0f) << side;
    EXPECT_FLOAT_EQ(state.army(enemy, 26).motivation, 0.0f) << side;

    // The conqueror stands in its new city.
    EXPECT_EQ(state.army(side, kSoldiers).column, 11) << side;
    // The army must stand on a city of its own side. With the old code left underfoot, the enemy's
    // city would come back once the army is taken off the field.
    EXPECT_EQ(state.army(side, kSoldiers).terrainUnder, cityCode(side)) << side;
    EXPECT_EQ(state.counters(side).cityAttacks, 1) << side;
    EXPECT_EQ(bed.tonesPlayed(), kConquestTuneNotes) << side;
    EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5.3) << side;
  }
}

TEST(Cities, ConquestMessageInTheConquerorsColour) {
  struct Case {
    int side;
    const char* flag;
    uint8_t colour;
  };
  for (const Case& c : {Case{kRed, " Die rote Fahne, mein Gebieter, weht auf allen Zinnen !", 0x0C},
                        Case{kBlue, " Die blaue Fahne, mein Gebieter, weht auf allen Zinnen !", 0x09}}) {
    BattleBoard bed;
    bed.place(c.side, kSoldiers, 8, 10);
    bed.terrain(8, 11, cityCode(otherSide(c.side)));
    // The mover is prepared by hand with a step of one column east, and enterCity is called
    // without a turn around it, so the message lines are still on the screen when they are read.
    bed.mover(c.side, kSoldiers, 0, 1);
    bed.random.pushWhole(4, 4, 1);
    bed.result = enterCity(bed.game, bed.moving);
    EXPECT_EQ(bed.lineText(20), " Botschaft für den König :");
    EXPECT_EQ(bed.attributeAt(20, 27), c.colour);  // the heading ends in a blank
    EXPECT_EQ(bed.lineText(22), " Die Stadt ist erobert , geplündert  und ausgeraubt worden !");
    EXPECT_EQ(bed.lineText(23), c.flag);
    EXPECT_EQ(bed.attributeAt(22, 2), c.colour);
    EXPECT_EQ(bed.attributeAt(23, 2), c.colour);
    EXPECT_EQ(bed.result.columnDelta, 1);
    // enterCity changes the owner of the field but leaves the move to its caller: the delta of 1
    // is still to be carried out, and the field shows the city block, not the soldiers.
    EXPECT_EQ(bed.attributeOf(8, 11), cityCode(c.side));
    EXPECT_EQ(bed.characterOf(8, 11), glyph::kBlock);
  }
}

// The city belongs to the enemy when the king arrives, so the step is a conquest. Although it is a
// red city afterwards, the rule for a king entering his own city must not also apply in the same
// step.
TEST(Cities, KingConqueringACityDoesNotMoveHisCapital) {
  BattleBoard bed;
  bed.terrain(5, 5, terrain::kRedCapital);
  bed.place(kRed, kKing, 8, 10);
  bed.terrain(8, 11, terrain::kBlueCity);
  bed.orders(kRed, kKing, "o");
  bed.random.pushWhole(2, 4, 1);
  runArmyTurn(bed.game, kRed, kKing, bed.step);
  EXPECT_EQ(bed.army(kRed, kKing).terrainUnder, terrain::kRedCity);
  EXPECT_EQ(bed.attributeOf(5, 5), terrain::kRedCapital);
  EXPECT_EQ(bed.game.state.counters(kRed).capitalMoves, 0);
}

TEST(Cities, WallsThatHoldStillCountAsAnAttack) {
  BattleBoard bed;
  bed.place(kBlue, kSoldiers, 8, 10, 50, 5.0f);
  bed.terrain(8, 11, terrain::kRedCity);
  bed.orders(kBlue, kSoldiers, "oo");
  // The draw of 1 is the one that makes the walls hold.
  bed.random.pushWhole(1, 4, 1);
  runArmyTurn(bed.game, kBlue, kSoldiers, bed.step);

  EXPECT_EQ(bed.army(kBlue, kSoldiers).column, 10);
  EXPECT_EQ(bed.attributeOf(8, 11), terrain::kRedCity);
  EXPECT_EQ(bed.lineText(20), " Botschaft für den König :");
  EXPECT_EQ(bed.lineText(22), " Die Stadtmauern hielten dem Angriff stand !");
  EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kLightBlue));
  EXPECT_EQ(bed.frontend.sounds(), (std::vector<SoundEvent>{{SoundEvent::Kind::Tone, 100, 30 / 18.2}}));
  // The turn's blinking takes 1.25 seconds and the message 5, together 6.25. The tone of 30 /
  // 18.2, about 1.65 seconds, adds nothing on top.
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5);
  EXPECT_EQ(bed.game.state.counters(kBlue).cityAttacks, 1);
  // A repelled army keeps its remaining orders, and its motivation stays as it was. Apart from the
  // time, the attempt costs nothing but the entry in the attack counter.
  EXPECT_EQ(bed.game.state.order(kBlue, kSoldiers, 2), 'o');
  EXPECT_FLOAT_EQ(bed.army(kBlue, kSoldiers).motivation, 5.0f);
}

TEST(Capitals, FallenCapitalShowsTheVictoryMessageAndWinsTheWar) {
  struct Case {
    int side;
    const char* line;
    uint8_t colour;
  };
  for (const Case& c : {Case{kRed, " R O T     H A T     G E W O N N E N ", 0xCF},
                        Case{kBlue, " B L A U   H A T     G E W O N N E N ", 0x9F}}) {
    BattleBoard bed("x");
    std::string shown;
    uint8_t colour = 0;
    bool waited = false;
    // The screen is read while the program waits for the key, since what follows may overwrite the
    // message. The flag keeps the first wait and ignores later ones.
    bed.frontend.onBlock([&] {
      if (waited) return;
      waited = true;
      // Both victory lines are 37 characters long, blanks at the ends included, so one length
      // serves for red and blue.
      shown = bed.textAt(22, 2, 37);
      colour = bed.attributeAt(22, 2);
    });
    bed.place(c.side, kSoldiers, 8, 10, 50, 5.0f);
    bed.terrain(8, 11, capitalCode(otherSide(c.side)));
    bed.mover(c.side, kSoldiers, 0, 1);
    bed.random.pushWhole(2, 4, 1);
    EXPECT_EQ(enterCapital(bed.game, bed.moving).kind, StepResult::Kind::CapitalTaken);
    EXPECT_TRUE(waited);
    EXPECT_EQ(shown, c.line);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(bed.frontend.sounds().front(), (SoundEvent{SoundEvent::Kind::Tone, 5000, 60 / 18.2}));
    // Taking a capital is kept apart from taking a city: the attack counter stays at 0 and the
    // motivation does not rise.
    EXPECT_EQ(bed.game.state.counters(c.side).cityAttacks, 0);
    EXPECT_FLOAT_EQ(bed.army(c.side, kSoldiers).motivation, 5.0f);
  }
}

// Two keys are queued because the end of the war waits twice, once under the victory message and
// once under the analysis. What the history holds at each wait shows when the final record is
// written.
TEST(Capitals, VictoryRecordsTheRoundAfterTheKeyAndBeforeTheAnalysis) {
  BattleBoard bed("xy");
  GameState& state = bed.game.state;
  state.roundNumber = 3;
  state.counters(kRed).initialMen = 100;
  state.counters(kBlue).initialMen = 90;
  bed.terrain(8, 11, terrain::kBlueCapital);
  bed.terrain(12, 30, terrain::kRedCapital);
  bed.terrain(12, 31, terrain::kRedCity);
  bed.place(kRed, kSoldiers, 8, 10, 60, 5.0f);
  bed.place(kBlue, kKnights, 14, 40, 25, 3.0f);
  for (int side = kRed; side <= kBlue; ++side) {
    state.history(side, 3) = RoundRecord{};
    // The value 999 differs from the real 60 and 25 men, so a record that has not been replaced
    // yet is recognised at once.
    state.history(side, 3).men = 999;  // the record taken at the start of the round
  }
  bed.mover(kRed, kSoldiers, 0, 1);
  bed.random.pushWhole(2, 4, 1);
  struct Seen {
    int16_t men;
    ScreenMode mode;
  };
  std::vector<Seen> seen;
  // The state is captured by reference, so each wait notes the number of men and the screen mode
  // as they are at that moment.
  bed.frontend.onBlock([&] { seen.push_back({state.history(kRed, 3).men, bed.screens.mode()}); });
  ASSERT_EQ(enterCapital(bed.game, bed.moving).kind, StepResult::Kind::CapitalTaken);
  // endWar does not return: it leaves by throwing ProgramEnd, which carries the exit status. If it
  // does return, the failure is reported here instead of passing unnoticed.
  try {
    endWar(bed.game, Victory{kRed, true});
    ADD_FAILURE() << "the game went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, exit_status::kNormal);
  }

  // The victory message waits with the old record; the analysis shows the new one.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].men, 999);
  EXPECT_EQ(seen[0].mode, ScreenMode::Text);
  EXPECT_EQ(seen[1].men, 60);
  EXPECT_EQ(seen[1].mode, ScreenMode::Graphics);
  EXPECT_EQ(state.history(kBlue, 3).men, 25);
  // Capitals count as cities here: red has its capital and one city. Blue still gets 1, because
  // its fallen capital keeps its blue code on the board.
  EXPECT_EQ(state.history(kRed, 3).cities, 2);
  EXPECT_EQ(state.history(kBlue, 3).cities, 1);
  // Blue's average equals the knights' 3.0, so the armies without men do not pull it down.
  EXPECT_FLOAT_EQ(state.history(kBlue, 3).averageMotivation, 3.0f);
  // The dead are the initial men less those still standing: 100 - 60 = 40 for red and 90 - 25 = 65
  // for blue.
  EXPECT_EQ(state.counters(kRed).deadMen, 40);
  EXPECT_EQ(state.counters(kBlue).deadMen, 65);
}

TEST(Capitals, CapitalThatDefendsItselfStopsTheAttacker) {
  BattleBoard bed;
  bed.place(kRed, kSoldiers, 8, 10, 50, 5.0f);
  bed.terrain(7, 10, terrain::kBlueCapital);
  bed.orders(kRed, kSoldiers, "nn");
  bed.random.pushWhole(1, 4, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  EXPECT_EQ(bed.army(kRed, kSoldiers).row, 8);
  EXPECT_EQ(bed.lineText(20), " Botschaft für den König :");
  EXPECT_EQ(bed.lineText(22), " Die Hauptstadt konnte sich verteidigen !");
  EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kLightRed));
  // The 5000 tone opens an attack on a capital whatever its outcome, and the low 100 tone then
  // reports the failure, as it does for city walls.
  EXPECT_EQ(bed.toneFrequencies(), (std::vector<double>{5000, 100}));
  EXPECT_DOUBLE_EQ(bed.frontend.elapsedSeconds(), 5 * 0.25 + 5);
  // Unlike walls that hold, a capital that holds leaves the attack counter at 0.
  EXPECT_EQ(bed.game.state.counters(kRed).cityAttacks, 0);
  EXPECT_EQ(bed.game.state.order(kRed, kSoldiers, 2), 'n');
  EXPECT_EQ(bed.attributeOf(7, 10), terrain::kBlueCapital);
}

// An occupied capital leads to a battle and not to the draw for its fall. Even a clear win puts
// the attacker on the field without taking the capital or ending the war.
TEST(Capitals, ArmyOnTheCapitalProtectsItEvenWhenBeaten) {
  BattleBoard bed("x");
  bed.terrain(8, 11, terrain::kBlueCapital);
  bed.place(kRed, kSoldiers, 8, 10, 100, 10.0f);
  bed.place(kBlue, kSoldiers, 8, 11, 30, 1.0f);
  bed.orders(kRed, kSoldiers, "o");
  // The attacker's r1, r2, r3 at their highest, the defender's at their lowest: 375 against
  // 115 with the capital's +8.
  for (int factor = 0; factor < 3; ++factor) bed.random.push(0.99);
  bed.random.push(0.0);
  bed.random.push(0.0);
  bed.random.push(0.0);
  // These two draws set the losses, the defender's first. It loses floor(10 × .5 + 8) = 13 of its
  // 30 men, so 17 are left to fall back to column 12.
  bed.random.push(0.5);
  bed.random.push(0.5);
  // This draw decides whether the winner forgets its orders; it is not a draw for the capital.
  bed.random.pushWhole(2, 4, 1);
  runArmyTurn(bed.game, kRed, kSoldiers, bed.step);

  const Army& attacker = bed.army(kRed, kSoldiers);
  EXPECT_EQ(attacker.column, 11);
  EXPECT_EQ(attacker.terrainUnder, terrain::kBlueCapital);
  EXPECT_EQ(bed.army(kBlue, kSoldiers).column, 12);
  EXPECT_EQ(bed.game.state.counters(kRed).battleWins, 1);
  // The attack is counted because the defender stood in its own capital; an empty one would have
  // left the counter at 0.
  EXPECT_EQ(bed.game.state.counters(kRed).cityAttacks, 1);
}

// What each step onto a city or a capital reports, and whether the army goes onto the field.
TEST(Cities, AStepOntoACityOrCapitalSaysWhatCameOfIt) {
  using Kind = StepResult::Kind;
  struct Case {
    const char* what;
    int army;
    int16_t field;
    int draw;  // of 1..4, where the field is the enemy's
    Kind kind;
    bool goes;
  };
  const Case cases[] = {
      {"soldiers into an own city", kSoldiers, terrain::kRedCity, 0, Kind::CityEntered, true},
      {"the king into an own city", kKing, terrain::kRedCity, 0, Kind::CapitalMoved, true},
      {"an enemy city taken", kSoldiers, terrain::kBlueCity, 4, Kind::CityTaken, true},
      {"an enemy city's walls held", kSoldiers, terrain::kBlueCity, 1, Kind::WallsHeld, false},
      {"the own capital", kSoldiers, terrain::kRedCapital, 0, Kind::CapitalEntered, true},
      {"the enemy capital held", kSoldiers, terrain::kBlueCapital, 1, Kind::CapitalHeld, false},
      {"the enemy capital taken", kSoldiers, terrain::kBlueCapital, 4, Kind::CapitalTaken, true},
  };
  for (const Case& c : cases) {
    // The key is used by the row in which the capital falls, since the victory message waits for
    // one. The other rows leave it in the queue.
    BattleBoard bed("x");
    bed.place(kRed, c.army, 8, 10);
    bed.terrain(8, 11, c.field);
    bed.mover(kRed, c.army, 0, 1);
    // A draw of 0 marks the rows with an own field, for which no random value is queued.
    if (c.draw != 0) bed.random.pushWhole(c.draw, 4, 1);
    const bool capital = c.field == terrain::kRedCapital || c.field == terrain::kBlueCapital;
    const StepResult result = capital ? enterCapital(bed.game, bed.moving) : enterCity(bed.game, bed.moving);
    EXPECT_EQ(result.kind, c.kind) << c.what;
    // The mover starts with a column delta of 1. A refused step must come back with 0, because the
    // caller moves the army by the returned deltas.
    EXPECT_EQ(result.columnDelta, c.goes ? 1 : 0) << c.what;
    EXPECT_EQ(result.rowDelta, 0) << c.what;
  }
}

}  // namespace
}  // namespace tarvos::testing
