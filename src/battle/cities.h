// cities.h: stepping onto a city or a capital: the king's capital move, conquest, the walls,
// the fall of the enemy capital.
#pragma once

#include "state/game.h"

namespace tarvos {

// The target field of the mover is a city (attribute 4 or 1) with no army on it.
void enterCity(Game& game);
// The target field is a capital (attribute 12 or 9). Returns true when the enemy capital
// has fallen: the mover's side has won the war, and the victory message has been shown.
bool enterCapital(Game& game);

}  // namespace tarvos
