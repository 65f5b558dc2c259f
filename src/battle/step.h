// step.h: one army's step in the movement phase, and what came of it.
#pragma once

#include "battle/battle_rules.h"

namespace tarvos {

// The army that steps, in which step of the round, and where its order letter leads it.
struct StepTarget {
  int side = 0;
  int army = 0;
  int step = 0;
  int rowDelta = 0;
  int columnDelta = 0;
};

// What came of a step: where the army goes (both deltas 0: it keeps its field) and why.
struct StepResult {
  enum class Kind {
    Moved,          // onto open land, into a forest, onto mountains it crossed
    Blocked,        // an army of its own (or the edge of the board) in the way
    Stalled,        // it cannot get on over the mountains
    Battle,         // it fought the enemy army on the field (see outcome)
    CityEntered,    // a city of its own
    CapitalMoved,   // the king made a city of his own the capital
    CityTaken,      // an enemy city conquered
    WallsHeld,      // an enemy city that held out
    CapitalEntered, // its own capital
    CapitalHeld,    // the enemy capital held out
    CapitalTaken,   // the enemy capital has fallen: the war is won
    Died,           // it lost its last men in a forest
  };
  Kind kind = Kind::Moved;
  int rowDelta = 0;
  int columnDelta = 0;
  Outcome outcome = Outcome::Draw;  // of a battle
  bool gotLost = false;             // it lost its way in a forest first
};

// The army goes where its step leads.
inline StepResult goes(StepResult::Kind kind, const StepTarget& target) {
  return StepResult{kind, target.rowDelta, target.columnDelta, Outcome::Draw, false};
}
// The army keeps its field.
inline StepResult stays(StepResult::Kind kind) { return StepResult{kind, 0, 0, Outcome::Draw, false}; }

}  // namespace tarvos
