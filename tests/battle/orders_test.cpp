// The order letters' steps at the edges of the board, and where the spell may fall.
#include "battle/orders.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace tarvos {
namespace {

// Checks two pure rules without a game: how an order letter turns into a step, and which cell the
// spell leaves behind. A step comes back as a row and a column delta, both zero when the board
// ends there or the letter is no order. The spell rule returns the new cell, or no value when the
// letter does not apply to the field.
TEST(Orders, EachLetterStepsOneFieldUnlessTheBoardEndsThere) {
  struct Case {
    char letter;
    int row, column;
    int rowDelta, columnDelta;
  };
  const Case cases[] = {
      {'n', 10, 10, -1, 0},        {'s', 10, 10, 1, 0},          {'w', 10, 10, 0, -1},
      {'o', 10, 10, 0, 1},         {'0', 10, 10, 0, 0},          {'n', kFirstRow, 10, 0, 0},
      {'s', kLastRow, 10, 0, 0},   {'w', 10, kFirstColumn, 0, 0}, {'o', 10, kLastColumn, 0, 0},
      {'x', 10, 10, 0, 0},
  };
  for (const Case& c : cases) {
    const Step step = stepOnBoard(c.letter, c.row, c.column);
    EXPECT_EQ(step.rowDelta, c.rowDelta) << c.letter << " at " << c.row << "," << c.column;
    EXPECT_EQ(step.columnDelta, c.columnDelta) << c.letter << " at " << c.row << "," << c.column;
  }
  // Capitals are not orders, and '0' is one although it moves nothing.
  for (const char letter : {'n', 's', 'w', 'o', '0'}) EXPECT_TRUE(isOrderLetter(letter)) << letter;
  for (const char letter : {'N', 'x', '1', ' '}) EXPECT_FALSE(isOrderLetter(letter)) << letter;
}

TEST(Orders, TheSpellPlantsOnBlankFieldsAndClearsForestsAndMountains) {
  const Cell blank{glyph::kBlank, 0};
  const Cell forest{glyph::kBlock, static_cast<uint8_t>(terrain::kForest)};
  const Cell mountain{glyph::kBlock, static_cast<uint8_t>(terrain::kMountain)};
  const Cell city{glyph::kBlock, static_cast<uint8_t>(terrain::kRedCity)};
  // An army is recognised by its glyph not being blank or a block, so the spell must leave it
  // alone.
  const Cell army{glyph::kKing, kLightRed};
  const Cell open{glyph::kBlank, static_cast<uint8_t>(terrain::kOpenLand)};
  EXPECT_EQ(fieldAfterSpell('w', blank), forest);
  EXPECT_EQ(fieldAfterSpell('g', blank), mountain);
  EXPECT_EQ(fieldAfterSpell('n', forest), open);
  EXPECT_EQ(fieldAfterSpell('n', mountain), open);
  for (const Cell field : {forest, mountain, city, army}) {
    EXPECT_EQ(fieldAfterSpell('w', field), std::nullopt);
    EXPECT_EQ(fieldAfterSpell('g', field), std::nullopt);
  }
  // Clearing a field that is already blank counts as not applicable, not as a change without
  // effect.
  for (const Cell field : {blank, city, army}) EXPECT_EQ(fieldAfterSpell('n', field), std::nullopt);
  EXPECT_EQ(fieldAfterSpell('x', blank), std::nullopt);
}

}  // namespace
}  // namespace tarvos
