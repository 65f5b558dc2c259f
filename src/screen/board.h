// board.h: the board on the text screen. During a game its cells are the working copy of
// the landscape: every question about a field is asked of its cell.
#pragma once

#include <cstdint>

#include "state/game.h"

namespace tarvos {

uint8_t characterAt(const Game& game, int row, int column);
uint8_t attributeAt(const Game& game, int row, int column);
// Writes a cell over the land (an army, the grid, a cursor); the field's terrain stays.
void setField(Game& game, int row, int column, uint8_t character, uint8_t attribute);
// Makes the field this terrain: a block of its colour, or a blank for open land. The
// state's boardTerrain follows.
void setLand(Game& game, int row, int column, int16_t code);

// The dark grey frame around the 15 × 75 fields; every field becomes open land.
void drawBoardFrame(Game& game);
// Paints every field whose TerrainMap entry is not 0 as a block of that colour, on a
// board whose fields are open land.
void drawTerrain(Game& game);
// TerrainMap(column, row) := the attribute of every field; armies must be hidden first.
void readTerrainFromBoard(Game& game);

// Shows an army, remembering the field under it in terrainUnder.
void drawArmy(Game& game, int side, int army);
// Gives the field back what lies under the army.
void eraseArmy(Game& game, int side, int army);
// The blink before an army moves or fights: it disappears three times, with five pauses.
void blinkArmy(Game& game, int side, int army, double pauseSeconds);
// All living armies, red 1..26 then blue 1..26.
void drawAllArmies(Game& game);
void eraseAllArmies(Game& game);
// The bare landscape until a key is pressed, then the armies again.
void showTerrainOnly(Game& game);

// The orientation grid: a dot on every free open-land field.
void gridOn(Game& game);
void gridOff(Game& game);
void clearGridDotAt(Game& game, int row, int column);

// The king steps onto a city of his own: every capital field of his side becomes a city,
// and the city he steps onto, at (row, column), the capital.
void moveCapital(Game& game, int side, int row, int column);

// Every army to the top-left field; draws nothing.
void parkAllArmies(Game& game);

// Blanks lines 20 to 24 under the board (line 24 up to column 79).
void clearMessageArea(Game& game);

}  // namespace tarvos
