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
  return static_cast<int16_t>(std::clamp(static_cast<int>(count) + loss, -32768, 32767));
}

void setPartyBonuses(Game& game, BattleParty& party, Role role, int16_t opponentField) {
  const Army& army = game.state.army(party.side, party.army);
  const TerrainBonus terrain = terrainBonus(role, party.side, party.army, army.terrainUnder, opponentField);
  party.terrainBonus = terrain.value;
  if (terrain.defendsOwnCity) game.state.counters(game.move.side).cityAttacks++;
  party.leaderBonus = leaderBonus(neighbourhoodAt(game, army.row, army.column), party.side);
}

}  // namespace

int armyWithGlyph(const GameState& state, int side, uint8_t character) {
  int found = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    if (state.army(side, number).glyph == character) found = number;
  }
  return found;
}

Neighbourhood neighbourhoodAt(const Game& game, int row, int column) {
  return neighbourhoodAround(row, column, [&](int r, int c) { return game.text().cell(r, c); });
}

Battle prepareBattle(Game& game, int defenderArmy) {
  Battle battle;
  battle.attacker.side = game.move.side;
  battle.attacker.army = game.move.army;
  battle.defender.side = otherSide(game.move.side);
  battle.defender.army = defenderArmy;
  const int16_t attackerField = game.state.army(battle.attacker.side, battle.attacker.army).terrainUnder;
  const int16_t defenderField = game.state.army(battle.defender.side, battle.defender.army).terrainUnder;
  setPartyBonuses(game, battle.attacker, Role::Attacker, defenderField);
  setPartyBonuses(game, battle.defender, Role::Defender, attackerField);
  return battle;
}

void computeBattleValues(Game& game, Battle& battle) {
  for (BattleParty* party : {&battle.attacker, &battle.defender}) {
    const Army& army = game.state.army(party->side, party->army);
    const int r1 = game.randomWhole(3, 13);
    const int r2 = game.randomWhole(3, 2);
    const int r3 = game.randomWhole(4, 3);
    party->battleValue = battleValue(army.motivation, army.count, army.strength, party->terrainBonus,
                                     party->leaderBonus, r1, r2, r3);
  }
}

void decideBattle(Battle& battle) {
  const Decision decision = decideOutcome(battle.attacker.battleValue, battle.defender.battleValue);
  battle.outcome = decision.outcome;
  battle.attacker.battleValue = decision.attackerValue;
  battle.defender.battleValue = decision.defenderValue;
}

void applyConsequences(Game& game, Battle& battle) {
  GameState& state = game.state;
  Army& attacker = state.army(battle.attacker.side, battle.attacker.army);
  Army& defender = state.army(battle.defender.side, battle.defender.army);
  const Losses losses = drawLosses(game.random, battle.outcome, attacker.motivation, defender.motivation,
                                   battle.attacker.battleValue, battle.defender.battleValue);
  battle.attacker.loss = losses.attacker;
  battle.defender.loss = losses.defender;

  switch (battle.outcome) {
    case Outcome::Draw:
      game.move.stay();
      break;

    case Outcome::AttackerWins: {
      state.counters(battle.attacker.side).battleWins++;
      attacker.motivation = raisedMotivation(attacker.motivation);
      defender.motivation = loweredMotivation(defender.motivation);
      state.forgetOrders(battle.defender.side, battle.defender.army);
      const char letter = state.order(battle.attacker.side, battle.attacker.army, game.move.currentStep);
      const Displacement retreat = retreatDirection(letter, defender.row, defender.column);
      battle.retreatRowDelta = retreat.rowDelta;
      battle.retreatColumnDelta = retreat.columnDelta;
      const int row = defender.row + retreat.rowDelta;
      const int column = defender.column + retreat.columnDelta;
      if (characterAt(game, row, column) != glyph::kBlank) {
        // Blocked behind (or not pushed at all): the defender holds its field.
        game.move.stay();
        break;
      }
      defender.count = countAfter(defender.count, battle.defender.loss);
      battle.defenderLossApplied = true;
      eraseArmy(game, battle.defender.side, battle.defender.army);
      if (defender.count > 0) {
        defender.row = static_cast<int16_t>(row);
        defender.column = static_cast<int16_t>(column);
        drawArmy(game, battle.defender.side, battle.defender.army);
      }
      if (game.randomOneTo(4) <= 1) state.forgetOrders(battle.attacker.side, battle.attacker.army);
      break;
    }

    case Outcome::DefenderWins:
      state.counters(battle.defender.side).battleWins++;
      game.move.stay();
      attacker.motivation = loweredMotivation(attacker.motivation);
      defender.motivation = raisedMotivation(defender.motivation);
      state.forgetOrders(battle.attacker.side, battle.attacker.army);
      if (game.randomOneTo(4) <= 1) state.forgetOrders(battle.defender.side, battle.defender.army);
      break;
  }
}

void applyLosses(Game& game, const Battle& battle) {
  Army& attacker = game.state.army(battle.attacker.side, battle.attacker.army);
  attacker.count = countAfter(attacker.count, battle.attacker.loss);
  if (attacker.count <= 0) {
    attacker.count = 0;
    announceDeath(game, battle.attacker.side, battle.attacker.army);
  }
  Army& defender = game.state.army(battle.defender.side, battle.defender.army);
  if (!battle.defenderLossApplied) defender.count = countAfter(defender.count, battle.defender.loss);
  if (defender.count <= 0) {
    defender.count = 0;
    announceDeath(game, battle.defender.side, battle.defender.army);
  }
}

void resolveBattle(Game& game) {
  clearMessageArea(game);
  const Army& mover = game.state.army(game.move.side, game.move.army);
  const int row = mover.row + game.move.stepRowDelta;
  const int column = mover.column + game.move.stepColumnDelta;
  // An own army in the way, or the mover itself when the step would leave the board.
  if (attributeAt(game, row, column) == sideColour(game.move.side)) {
    game.move.stay();
    return;
  }
  // A glyph that no enemy army carries cannot stand on a board that agrees with the armies;
  // should it ever, the step is not taken, as before an own army.
  const int defender = armyWithGlyph(game.state, otherSide(game.move.side), characterAt(game, row, column));
  if (defender == 0) {
    game.move.stay();
    return;
  }
  playTune(game, game.tunes.battle);
  Battle battle = prepareBattle(game, defender);
  showCombatants(game, battle);
  waitForKey(game);
  computeBattleValues(game, battle);
  decideBattle(battle);
  showOutcome(game, battle);
  applyConsequences(game, battle);
  showLosses(game, battle);
  applyLosses(game, battle);
}

}  // namespace tarvos
