// orders.cpp: the order letters' steps and the spell's rule.
#include "battle/orders.h"

#include "platform/cp437.h"

namespace tarvos {

// Looks order letters up in the step table, holds steps within the board and works out what a
// spell letter makes of a field. Nothing here changes the game; callers apply the results.
std::optional<Step> stepOf(char letter) {
  for (const Step& step : kSteps) {
    if (step.letter == letter) return step;
  }
  return std::nullopt;
}

Step stepOnBoard(char letter, int row, int column) {
  const std::optional<Step> step = stepOf(letter);
  // An unknown letter and a step over the edge both keep their letter but get zero deltas.
  if (!step || !isBoardField(row + step->rowDelta, column + step->columnDelta)) return Step{letter, 0, 0};
  return *step;
}

std::optional<Cell> fieldAfterSpell(char letter, Cell field) {
  const bool blank = field.character == glyph::kBlank;
  if (letter == 'w' && blank) return Cell{glyph::kBlock, static_cast<uint8_t>(terrain::kForest)};
  if (letter == 'g' && blank) return Cell{glyph::kBlock, static_cast<uint8_t>(terrain::kMountain)};
  // Here n clears land instead of leading north.
  if (letter == 'n' && (field.attribute == terrain::kForest || field.attribute == terrain::kMountain)) {
    return Cell{glyph::kBlank, static_cast<uint8_t>(terrain::kOpenLand)};
  }
  return std::nullopt;
}

}  // namespace tarvos
