// cities.h: stepping onto a city or a capital: the king's capital move, conquest, the walls,
// the fall of the enemy capital.
#pragma once

#include "battle/step.h"
#include "state/game.h"

namespace tarvos {

// The target field of the step is a city (attribute 4 or 1) with no army on it.
StepResult enterCity(Game& game, const StepTarget& step);
// The target field is a capital (attribute 12 or 9). CapitalTaken when the enemy capital
// has fallen: the mover's side has won the war, and the victory message has been shown.
StepResult enterCapital(Game& game, const StepTarget& step);

}  // namespace tarvos
