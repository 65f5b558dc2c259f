// combat.h: a battle between the moving army and the enemy army on its target field.
#pragma once

#include "battle/battle_rules.h"
#include "battle/step.h"
#include "state/game.h"

namespace tarvos {

// The battle of the stepping army with the enemy army on its target field: the attacker
// moves onto the vacated field where it drove the defender off, else it stays.
StepResult resolveBattle(Game& game, const StepTarget& target);

// The steps of a battle, in the order resolveBattle takes them.

// The number of the army of the side that shows this glyph (the last one if several do), or
// 0 if none does.
int armyWithGlyph(const GameState& state, int side, uint8_t character);
// The nine fields around a board field, as leaderBonus reads them.
Neighbourhood neighbourhoodAt(const Game& game, int row, int column);
// Both parties' terrain and leader bonuses, the attacker first; counts a city attack when the
// defender stands in a city or capital of its own.
Battle prepareBattle(Game& game, const StepTarget& attacker, int defenderArmy);
// Draws r1, r2, r3 for the attacker, then for the defender, and sets both battle values.
void computeBattleValues(Game& game, Battle& battle);
// The outcome, with the stronger value raised by 25.
void decideBattle(Battle& battle);
// Losses, battle wins, motivation, forgotten orders and the defender's retreat on the board,
// in the given step of the round. True where the attacker takes the field it drove the
// defender from.
bool applyConsequences(Game& game, Battle& battle, int step);
// The losses not yet counted, then the death notices, the attacker's first.
void applyLosses(Game& game, const Battle& battle);

}  // namespace tarvos
