// board.cpp: drawing and querying the board.
#include "screen/board.h"

#include <string>

#include "screen/key_wait.h"

namespace tarvos {
namespace {

// Draws the board into the cells of the text screen and reads it back from there, so the screen
// itself holds part of the war's state. setLand keeps a field's cell and boardTerrain in step,
// while terrainMap is copied to and from the board as a whole. drawArmy saves the colour beneath
// the army in terrainUnder and eraseArmy puts it back, so the two must alternate for an army. Work
// that needs the bare land lifts the armies first and draws them again afterwards.
template <typename Visit>
void forEachField(Visit visit) {
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) visit(row, column);
  }
}

// Armies that are not alive are skipped, so the field where one last stood is neither drawn over
// nor restored.
template <typename Visit>
void forEachLivingArmy(Game& game, Visit visit) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      if (game.state.army(side, army).alive()) visit(side, army);
    }
  }
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

uint8_t characterAt(const Game& game, int row, int column) { return game.text().characterAt(row, column); }
uint8_t attributeAt(const Game& game, int row, int column) { return game.text().attributeAt(row, column); }
void setField(Game& game, int row, int column, uint8_t character, uint8_t attribute) {
  game.text().setCell(row, column, Cell{character, attribute});
}

// The terrain code is also the cell's colour attribute, which lets the land be read back from the
// screen. The terrain grids take the column first, the cell functions the row.
void setLand(Game& game, int row, int column, int16_t code) {
  game.state.boardTerrain.at(column, row) = code;
  setField(game, row, column, code == terrain::kOpenLand ? glyph::kBlank : glyph::kBlock, static_cast<uint8_t>(code));
}

void drawBoardFrame(Game& game) {
  TextScreen& screen = game.text();
  const std::string horizontal(1, static_cast<char>(196));
  screen.setColour(kDarkGrey, kBlack);
  screen.printLineAt(3, 2, "\xDA" + repeated(horizontal, 75) + "\xBF");
  for (int line = 4; line <= 18; ++line) {
    screen.printLineAt(line, 2, "\xB3" + std::string(75, ' ') + "\xB3");
  }
  screen.printLineAt(19, 2, "\xC0" + repeated(horizontal, 75) + "\xD9");
  // Printing blanks changes the screen alone; this resets boardTerrain too.
  forEachField([&](int row, int column) { setLand(game, row, column, terrain::kOpenLand); });
}

void drawTerrain(Game& game) {
  forEachField([&](int row, int column) {
    const int16_t code = game.state.terrainMap.at(column, row);
    // A code of 0 leaves the field as it is, so land of an earlier map stays unless the board was
    // cleared before.
    if (code != 0) setLand(game, row, column, code);
  });
}

void readTerrainFromBoard(Game& game) {
  forEachField([&](int row, int column) {
    // Only the colour counts: an army still on the board would enter the map as terrain of its
    // side's colour.
    game.state.terrainMap.at(column, row) = attributeAt(game, row, column);
  });
}

void drawArmy(Game& game, int side, int number) {
  Army& army = game.state.army(side, number);
  // Must be read before the army is drawn; a second draw without an erase would save the army's
  // own colour as its terrain.
  army.terrainUnder = attributeAt(game, army.row, army.column);
  setField(game, army.row, army.column, static_cast<uint8_t>(army.glyph), static_cast<uint8_t>(sideColour(side)));
}

void eraseArmy(Game& game, int side, int number) {
  const Army& army = game.state.army(side, number);
  const uint8_t character = army.terrainUnder != 0 ? glyph::kBlock : glyph::kBlank;
  setField(game, army.row, army.column, character, static_cast<uint8_t>(army.terrainUnder));
}

// Expects the army drawn and leaves it drawn. There are five pauses in all, so 0.1 seconds each
// makes half a second.
void blinkArmy(Game& game, int side, int army, double pauseSeconds) {
  eraseArmy(game, side, army);
  for (int shown = 0; shown < 2; ++shown) {
    game.pause(pauseSeconds);
    drawArmy(game, side, army);
    game.pause(pauseSeconds);
    eraseArmy(game, side, army);
  }
  game.pause(pauseSeconds);
  drawArmy(game, side, army);
}

void drawAllArmies(Game& game) {
  forEachLivingArmy(game, [&](int side, int army) { drawArmy(game, side, army); });
}

void eraseAllArmies(Game& game) {
  forEachLivingArmy(game, [&](int side, int army) { eraseArmy(game, side, army); });
}

void showTerrainOnly(Game& game) {
  eraseAllArmies(game);
  waitForKey(game);
  drawAllArmies(game);
}

// Dots go only on blank fields, so blocks and armies keep their cells, and boardTerrain is not
// changed.
void gridOn(Game& game) {
  forEachField([&](int row, int column) {
    if (characterAt(game, row, column) == glyph::kBlank) setField(game, row, column, glyph::kGridDot, 8);
  });
}

void gridOff(Game& game) {
  forEachField([&](int row, int column) { clearGridDotAt(game, row, column); });
}

void clearGridDotAt(Game& game, int row, int column) {
  if (characterAt(game, row, column) == glyph::kGridDot) setLand(game, row, column, terrain::kOpenLand);
}

void moveCapital(Game& game, int side, int row, int column) {
  game.state.counters(side).capitalMoves++;
  // An army's glyph hides the block beneath it, so a capital under an army would be missed by the
  // search.
  eraseAllArmies(game);
  const auto capital = static_cast<uint8_t>(capitalCode(side));
  // Inside the search row and column are the field visited, not the parameters. The old capital
  // becomes a city; the new one is set afterwards, or the search could turn it into a city as
  // well.
  forEachField([&](int row, int column) {
    if (characterAt(game, row, column) == glyph::kBlock && attributeAt(game, row, column) == capital) {
      setLand(game, row, column, cityCode(side));
    }
  });
  setLand(game, row, column, capitalCode(side));
  drawAllArmies(game);
}

// Moves every army, living or not, without touching the screen. eraseArmy works from the position,
// so armies on the board must be erased before this.
void parkAllArmies(Game& game) {
  for (int side = kRed; side <= kBlue; ++side) {
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      game.state.army(side, army).row = kFirstRow;
      game.state.army(side, army).column = kFirstColumn;
    }
  }
}

void clearMessageArea(Game& game) {
  TextScreen& screen = game.text();
  // Every turn of the movement phase clears it: the blanks are made once.
  static const std::string blankLine(kScreenColumns, ' ');
  screen.setColour(kLightGrey, kBlack);
  for (int line = 20; line <= 23; ++line) {
    screen.printAt(line, 1, blankLine);
  }
  screen.printAt(24, 1, std::string_view(blankLine).substr(1));
}

}  // namespace tarvos
