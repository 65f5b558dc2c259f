// spell.cpp: the magician's spell, cast at the start of a round he stands still.
#include "battle/spell.h"

#include "battle/orders.h"
#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"

namespace tarvos {
namespace {

// Asks the side whether it wants magic and, on "j", runs a cursor over the board until a key
// changes one field; another answer leaves the board as it is. The cursor glyph overwrites the
// field it stands on, so character and attribute hold what belongs there, and moveTo and the final
// change work from them. castMagic puts this dialogue between two calls of ask, and the second is
// made even when the spell is declined.
void offerSpell(Game& game, int side) {
  TextScreen& screen = game.text();
  screen.setColour(kBlack, darkSideColour(side));
  screen.printAt(20, 2, game.tr("** MAGIE ** (j/n) "));
  {
    const HelpTopicWhile question(game, HelpTopic::Spell);
    if (inputLetter(game) != "j") return;
  }
  const HelpTopicWhile cursor(game, HelpTopic::SpellCursor);

  screen.setColour(darkSideColour(side), kBlack);
  screen.printAt(22, 2, game.tr(" w = Wald  / g = Gebirge / n = normal"));
  screen.printAt(23, 2, game.tr(" (Mit 8 - 4 - 2 - 6 wird der Cursor gesteuert / evtl. Num Lock umschalten)"));

  int row = kFirstRow;
  int column = kFirstColumn;
  uint8_t character = characterAt(game, row, column);
  uint8_t attribute = attributeAt(game, row, column);
  auto moveTo = [&](int newRow, int newColumn) {
    // The saved field goes back while row and column still name the old place. After the move it
    // would overwrite the new field and leave the cursor glyph behind.
    setField(game, row, column, character, attribute);
    row = newRow;
    column = newColumn;
    character = characterAt(game, row, column);
    attribute = attributeAt(game, row, column);
  };
  // The field's new colour is its new terrain code.
  auto change = [&](const Cell& field) {
    setLand(game, row, column, static_cast<int16_t>(field.attribute));
    clearMessageArea(game);
  };

  // Once accepted, the spell ends only by changing one field.
  for (;;) {
    setField(game, row, column, glyph::kMagicCursor, 13);
    const Key key = withArrowsAsDigits(game.platform.keyboard.waitKey());
    if (key == "8" && row > kFirstRow) {
      moveTo(row - 1, column);
    } else if (key == "2" && row < kLastRow) {
      moveTo(row + 1, column);
    } else if (key == "4" && column > kFirstColumn) {
      moveTo(row, column - 1);
    } else if (key == "6" && column < kLastColumn) {
      moveTo(row, column + 1);
    } else if (const auto field = key.size() == 1 ? fieldAfterSpell(key[0], Cell{character, attribute}) : std::nullopt) {
      // Judged from the saved field, since the screen shows the cursor here. A digit at the edge
      // of the board also gets this far, because its move was refused.
      change(*field);
      return;
    }
  }
}

}  // namespace

void castMagic(Game& game, int side) {
  game.ask(Question::Kind::Spell, side);
  offerSpell(game, side);
  game.ask(Question::Kind::TurnEnds, side);
}

}  // namespace tarvos
