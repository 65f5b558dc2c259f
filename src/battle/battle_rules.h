// battle_rules.h: the arithmetic of a battle, free of the screen: terrain and leader bonuses,
// battle values, the outcome, the losses and where a beaten defender is pushed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screens.h"
#include "state/chance.h"
#include "state/game_state.h"

namespace tarvos {

enum class Outcome { Draw, AttackerWins, DefenderWins };
enum class Role { Attacker, Defender };

// One of the two armies in a battle, with what the battle works out for it.
struct BattleParty {
  int side = 0;
  int army = 0;
  int16_t terrainBonus = 0;  // -7 .. +11
  int16_t leaderBonus = 0;   // 0, 5, 6 or 7
  int16_t battleValue = 0;   // after the outcome: the stronger value raised by 25
  int16_t loss = 0;          // 0 or negative
};

// Everything one battle works out; it lives for one battle only.
struct Battle {
  BattleParty attacker;
  BattleParty defender;
  Outcome outcome = Outcome::Draw;
  int retreatRowDelta = 0;
  int retreatColumnDelta = 0;
  // The defender fell back and its loss is already counted.
  bool defenderLossApplied = false;
};

struct TerrainBonus {
  int16_t value = 0;
  // The defender stands in a city or capital of its own side: the attacker's side has
  // attacked a city.
  bool defendsOwnCity = false;
};

// The bonus of an army of the given side and number from the code of the field it stands on
// and the code of its opponent's field. The rules are tried one after the other and the last
// that applies decides; a ram guard before an enemy city or capital outweighs everything.
TerrainBonus terrainBonus(Role role, int side, int army, int16_t ownField, int16_t opponentField);

// The nine fields around an army, its own in the middle: column by column from the left, and
// within a column from the top. Fields outside the board are blank.
using Neighbourhood = std::array<Cell, 9>;

// The neighbourhood of (row, column) with cellAt(row, column) giving what a field shows.
template <typename CellAt>
Neighbourhood neighbourhoodAround(int row, int column, CellAt cellAt) {
  Neighbourhood fields;
  size_t index = 0;
  for (int columnDelta = -1; columnDelta <= 1; ++columnDelta) {
    for (int rowDelta = -1; rowDelta <= 1; ++rowDelta) {
      const int r = row + rowDelta;
      const int c = column + columnDelta;
      // The frame around the board never holds a leader.
      fields[index++] = isBoardField(r, c) ? cellAt(r, c) : Cell{glyph::kBlank, static_cast<uint8_t>(terrain::kOpenLand)};
    }
  }
  return fields;
}

// The last leader figure of the side in the neighbourhood decides: king 6, magician 5,
// general 7. The army's own field counts, so a leader always leads itself.
int16_t leaderBonus(const Neighbourhood& fields, int side);

// floor((17 × count − 1) / 10): 1.7 men per man, one less for whole tens.
int countTerm(int count);

// floor(r1 × M) + floor((17N − 1) / 10) + r2 × S + r3 × T + 2 × L, with M the stored motivation
// taken exactly (5.2 is stored as 5.19999980926513671875, so 15 × M gives 77).
int16_t battleValue(float motivation, int count, int strength, int terrainBonus, int leaderBonus, int r1, int r2,
                    int r3);

struct Decision {
  Outcome outcome = Outcome::Draw;
  int16_t attackerValue = 0;  // raised by 25 if it was the stronger one
  int16_t defenderValue = 0;
};

// The stronger party gets 25 more; a battle is decided only when that is more than twice the
// weaker value. Equal negative values fail both tests and go to the defender.
Decision decideOutcome(int attackerValue, int defenderValue);

struct Losses {
  int16_t attacker = 0;
  int16_t defender = 0;
};

// Draws the losses of both parties, the defender's first, from the motivations both had
// before the battle and the values after the outcome.
Losses drawLosses(RandomSource& random, Outcome outcome, float attackerMotivation, float defenderMotivation,
                  int attackerValue, int defenderValue);

struct Displacement {
  int rowDelta = 0;
  int columnDelta = 0;
};

// Where a beaten defender at (row, column) is pushed: one field on in the direction of the
// attacker's order letter, never off the board and never into column 2.
Displacement retreatDirection(char attackerLetter, int row, int column);

// Motivation after a won or a lost battle or conquest, on the stored real: +1 capped at 10,
// −1 raised to 0.
float raisedMotivation(float motivation);
float loweredMotivation(float motivation);

}  // namespace tarvos
