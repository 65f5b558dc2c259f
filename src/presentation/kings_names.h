// kings_names.h: both kings type their names beside their crowns on the graphics screen.
#pragma once

#include "platform/screens.h"
#include "state/game.h"

namespace tarvos {

// Blue first, then red; leaves the graphics screen shown.
void enterKingNames(Game& game);

// A crown 42 pixels wide from x = 100 whose band ends at y = baseY: the band in the dark
// side colour, the dome in dark grey, a small cross on top, all outlined in the light side colour.
void drawCrown(GraphicsScreen& screen, int baseY, int outline, int band);

}  // namespace tarvos
