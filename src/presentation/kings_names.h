// kings_names.h: both kings type their names beside their crowns on the graphics screen.
#pragma once

#include "state/game.h"

namespace tarvos {

// Blue first, then red; leaves the graphics screen shown.
void enterKingNames(Game& game);

}  // namespace tarvos
