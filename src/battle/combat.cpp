// combat.cpp: a battle from the first look at the target field to the death notices.
#include "battle/combat.h"

#include <algorithm>

#include "battle/battle_report.h"
#include "battle/movement.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/sound.h"

namespace tarvos {
namespace {

// A count changed by a loss; 0 or less is left for the caller to bury.
int16_t countAfter(int16_t count, int16_t loss) {
  // The sum is formed as int and clamped before it is narrowed, so it cannot wrap round to a
  // positive count. 20 men with a loss of -25 give -5.
  return static_cast<int16_t>(std::clamp(static_cast<int>(count) + loss, -32768, 32767));
}

// The party's own terrain comes from terrainUnder, because the screen shows the army's glyph on
// that field. The side credited with a city attack is passed separately, since it is the
// defender's bonus that reveals the attack.
void setPartyBonuses(Game& game, BattleParty& party, Role role, int16_t opponentField, int attackingSide) {
  const Army& army = game.state.army(party.side, party.army);
  const TerrainBonus terrain = terrainBonus(role, party.side, party.army, army.terrainUnder, opponentField);
  party.terrainBonus = terrain.value;
  if (terrain.defendsOwnCity) game.state.counters(attackingSide).cityAttacks++;
  party.leaderBonus = leaderBonus(neighbourhoodAt(game, army.row, army.column), party.side);
}

}  // namespace

int armyWithGlyph(const GameState& state, int side, uint8_t character) {
  // Army numbers start at 1, which leaves 0 free to mean that none matched.
  int found = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    if (state.army(side, number).glyph == character) found = number;
  }
  return found;
}

Neighbourhood neighbourhoodAt(const Game& game, int row, int column) {
  // Reads the live text screen, so the armies must still stand drawn where the battle began;
  // prepareBattle calls it before any retreat is drawn.
  return neighbourhoodAround(row, column, [&](int r, int c) { return game.text().cell(r, c); });
}

Battle prepareBattle(Game& game, const StepTarget& attacker, int defenderArmy) {
  Battle battle;
  battle.attacker.side = attacker.side;
  battle.attacker.army = attacker.army;
  battle.defender.side = otherSide(attacker.side);
  battle.defender.army = defenderArmy;
  // Both fields are looked up first, because each party's terrain bonus also depends on the field
  // of its opponent.
  const int16_t attackerField = game.state.army(battle.attacker.side, battle.attacker.army).terrainUnder;
  const int16_t defenderField = game.state.army(battle.defender.side, battle.defender.army).terrainUnder;
  setPartyBonuses(game, battle.attacker, Role::Attacker, defenderField, attacker.side);
  setPartyBonuses(game, battle.defender, Role::Defender, attackerField, attacker.side);
  return battle;
}

void computeBattleValues(Game& game, Battle& battle) {
  for (BattleParty* party : {&battle.attacker, &battle.defender}) {
    const Army& army = game.state.army(party->side, party->army);
    // Three separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order. Each party gets its own three numbers.
    const int r1 = game.randomWhole(3, 13);
    const int r2 = game.randomWhole(3, 2);
    const int r3 = game.randomWhole(4, 3);
    party->battleValue = battleValue(army.motivation, army.count, army.strength, party->terrainBonus,
                                     party->leaderBonus, r1, r2, r3);
  }
}

// Overwrites both values, so it may run only once per battle: a second call would raise the
// stronger value again. For example, 60 against 40 becomes 85, more than 80, and is decided; 60
// against 45 also becomes 85, but that is not more than 90, so it is a draw.
void decideBattle(Battle& battle) {
  const Decision decision = decideOutcome(battle.attacker.battleValue, battle.defender.battleValue);
  battle.outcome = decision.outcome;
  battle.attacker.battleValue = decision.attackerValue;
  battle.defender.battleValue = decision.defenderValue;
}

bool applyConsequences(Game& game, Battle& battle, int step) {
  GameState& state = game.state;
  Army& attacker = state.army(battle.attacker.side, battle.attacker.army);
  Army& defender = state.army(battle.defender.side, battle.defender.army);
  // Drawn before the switch because its cases change both motivations. A draw has losses too; they
  // are only recorded here and taken off in applyLosses.
  const Losses losses = drawLosses(game.random, battle.outcome, attacker.motivation, defender.motivation,
                                   battle.attacker.battleValue, battle.defender.battleValue);
  battle.attacker.loss = losses.attacker;
  battle.defender.loss = losses.defender;

  switch (battle.outcome) {
    case Outcome::Draw:
      return false;

    case Outcome::AttackerWins: {
      state.counters(battle.attacker.side).battleWins++;
      attacker.motivation = raisedMotivation(attacker.motivation);
      defender.motivation = loweredMotivation(defender.motivation);
      state.forgetOrders(battle.defender.side, battle.defender.army);
      // The letter has to be read before the attacker's own orders may be forgotten further down.
      const char letter = state.order(battle.attacker.side, battle.attacker.army, step);
      const Displacement retreat = retreatDirection(letter, defender.row, defender.column);
      battle.retreatRowDelta = retreat.rowDelta;
      battle.retreatColumnDelta = retreat.columnDelta;
      const int row = defender.row + retreat.rowDelta;
      const int column = defender.column + retreat.columnDelta;
      // Only a blank field can receive the defender; landscape blocks and other armies stop the
      // retreat. The win, the motivations and the forgotten orders stand even so, and the loss is
      // left to applyLosses.
      if (characterAt(game, row, column) != glyph::kBlank) {
        // Blocked behind (or not pushed at all): the defender holds its field.
        return false;
      }
      // The loss is counted now because it decides whether the defender is drawn again. With 30
      // men and a loss of -40 it stays off the board, and applyLosses gives the death notice.
      defender.count = countAfter(defender.count, battle.defender.loss);
      battle.defenderLossApplied = true;
      // Erased before row and column change, while the army's record still names the field it is
      // leaving.
      eraseArmy(game, battle.defender.side, battle.defender.army);
      if (defender.count > 0) {
        defender.row = static_cast<int16_t>(row);
        defender.column = static_cast<int16_t>(column);
        drawArmy(game, battle.defender.side, battle.defender.army);
      }
      // On a 1 the attacker loses its orders, yet it still takes the vacated field, because the
      // step travels in the result and not in the order letter.
      if (game.randomOneTo(4) <= 1) state.forgetOrders(battle.attacker.side, battle.attacker.army);
      return true;
    }

    // The defender is not pushed and the attacker stays where it is; here it is the winning
    // defender that forgets its orders on a 1.
    case Outcome::DefenderWins:
      state.counters(battle.defender.side).battleWins++;
      attacker.motivation = loweredMotivation(attacker.motivation);
      defender.motivation = raisedMotivation(defender.motivation);
      state.forgetOrders(battle.attacker.side, battle.attacker.army);
      if (game.randomOneTo(4) <= 1) state.forgetOrders(battle.defender.side, battle.defender.army);
      return false;
  }
  return false;
}

void applyLosses(Game& game, const Battle& battle) {
  Army& attacker = game.state.army(battle.attacker.side, battle.attacker.army);
  attacker.count = countAfter(attacker.count, battle.attacker.loss);
  // The count is set to exactly 0 before the notice, so the army no longer counts as alive. Both
  // parties can die in the same battle.
  if (attacker.count <= 0) {
    attacker.count = 0;
    announceDeath(game, battle.attacker.side, battle.attacker.army);
  }
  Army& defender = game.state.army(battle.defender.side, battle.defender.army);
  // The flag keeps a retreated defender from paying twice: 50 men with a loss of -10 must end at
  // 40, not 30.
  if (!battle.defenderLossApplied) defender.count = countAfter(defender.count, battle.defender.loss);
  if (defender.count <= 0) {
    defender.count = 0;
    announceDeath(game, battle.defender.side, battle.defender.army);
  }
}

StepResult resolveBattle(Game& game, const StepTarget& target) {
  clearMessageArea(game);
  const Army& mover = game.state.army(target.side, target.army);
  const int row = mover.row + target.rowDelta;
  const int column = mover.column + target.columnDelta;
  // An own army in the way, or the mover itself when the step would leave the board.
  if (attributeAt(game, row, column) == sideColour(target.side)) return stays(StepResult::Kind::Blocked);
  // A glyph that no enemy army carries cannot stand on a board that agrees with the armies;
  // should it ever, the step is not taken, as before an own army.
  const int defender = armyWithGlyph(game.state, otherSide(target.side), characterAt(game, row, column));
  if (defender == 0) return stays(StepResult::Kind::Blocked);
  playTune(game, game.tunes.battle);
  Battle battle = prepareBattle(game, target, defender);
  showCombatants(game, battle);
  waitForKey(game);
  computeBattleValues(game, battle);
  decideBattle(battle);
  showOutcome(game, battle);
  const bool advances = applyConsequences(game, battle, target.step);
  // Comes after applyConsequences, which draws the losses, and before applyLosses, whose death
  // notices clear the message area.
  showLosses(game, battle);
  applyLosses(game, battle);
  // An attacker that drove the defender off but died of its own loss still gets an advancing
  // result; completeStep then leaves it off the board because it is not alive.
  StepResult result = advances ? goes(StepResult::Kind::Battle, target) : stays(StepResult::Kind::Battle);
  result.outcome = battle.outcome;
  return result;
}

}  // namespace tarvos
