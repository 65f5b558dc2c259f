// The magician's spell: the question, the cursor on the board, the one field it changes.
#include "battle/spell.h"

#include <gtest/gtest.h>

#include "battle_board.h"
#include "platform/program_end.h"

namespace tarvos::testing {
namespace {

constexpr int kArchers = 4;
constexpr int kArcherRow = 10;
constexpr int kArcherColumn = 20;

// The spell, as the movement phase offers it to the red magician.
struct SpellBed : BattleBoard {
  explicit SpellBed(std::string_view keys) : BattleBoard(keys) {
    place(kRed, kArchers, kArcherRow, kArcherColumn);
    place(kBlue, kKing, 12, 60);
    terrain(kArcherRow, kArcherColumn + 1, terrain::kForest);
  }
  bool cast(int side = kRed) {
    try {
      castMagic(game, side);
      return true;
    } catch (const ProgramEnd&) {
      return false;
    }
  }
  Cell field(int row, int column) const { return screens.text.cell(row, column); }
  Cell archerField() const { return field(kArcherRow, kArcherColumn); }
  // The cursor's keys from the top-left field to (row, column).
  static std::string path(int row, int column) {
    return std::string(static_cast<size_t>(row - kFirstRow), '2') + std::string(static_cast<size_t>(column - kFirstColumn), '6');
  }
};

TEST(Magic, AnythingButLowerCaseJDeclinesAndLeavesThePrompt) {
  for (const char* answer : {"n\r", "J\r", "\r", "nj\r", " j\r"}) {
    SpellBed bed(answer);
    const auto before = bed.screens.text.cells();
    ASSERT_TRUE(bed.cast()) << answer;
    EXPECT_EQ(bed.textAt(20, 2, 20), "** MAGIE ** (j/n) ? ") << answer;
    EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kBlack, kDarkRed));  // black on red
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      for (int column = kFirstColumn; column <= kLastColumn; ++column) {
        EXPECT_EQ(bed.field(row, column), before[row * kScreenColumns + column]) << answer;
      }
    }
  }
}

// A held key types one letter of the answer and no more: the lines below stay as they are.
TEST(Magic, TheAnswerTakesOneLetterHoweverLongAKeyIsHeld) {
  SpellBed bed(std::string(300, 'n') + "\r");
  ASSERT_TRUE(bed.cast());
  EXPECT_EQ(bed.textAt(20, 2, 23), "** MAGIE ** (j/n) ? n  ");
  for (int line = 21; line <= 24; ++line) EXPECT_EQ(bed.textAt(line, 1, 80), std::string(80, ' ')) << line;
}

TEST(Magic, AcceptedSpellShowsTheKeysAndTheCursorOnTheTopLeftField) {
  SpellBed bed("j\r");
  EXPECT_FALSE(bed.cast(kBlue));
  EXPECT_EQ(bed.attributeAt(20, 2), makeAttribute(kBlack, kDarkBlue));  // black on blue
  EXPECT_EQ(bed.lineText(22), "  w = Wald  / g = Gebirge / n = normal");
  EXPECT_EQ(bed.lineText(23), "  (Mit 8 - 4 - 2 - 6 wird der Cursor gesteuert / evtl. Num Lock umschalten)");
  EXPECT_EQ(bed.attributeAt(22, 2), makeAttribute(kDarkBlue));
  EXPECT_EQ(bed.field(kFirstRow, kFirstColumn), (Cell{glyph::kMagicCursor, makeAttribute(kLightMagenta)}));
}

TEST(Magic, OneFieldChangesAndTheCursorsTrailIsRestored) {
  struct Case {
    const char* name;
    int row;
    int column;
    char key;
    Cell after;
  };
  const Case cases[] = {
      {"forest on open land", 5, 7, 'w', {glyph::kBlock, 2}},
      {"mountains on open land", 5, 7, 'g', {glyph::kBlock, 6}},
      {"open land out of forest", kArcherRow, kArcherColumn + 1, 'n', {' ', 0}},
  };
  // The arrow keys steer the cursor as 8, 2, 4 and 6 do.
  auto byArrows = [](std::string path) {
    std::string keys;
    for (char step : path) keys += step == '2' ? "\x1b[B" : "\x1b[C";
    return keys + "\x1b[A\x1b[B\x1b[D\x1b[C";  // up and back, left and back
  };
  for (const Case& c : cases) {
    SpellBed arrows("j\r" + byArrows(SpellBed::path(c.row, c.column)) + c.key);
    ASSERT_TRUE(arrows.cast()) << c.name;
    EXPECT_EQ(arrows.field(c.row, c.column), c.after) << c.name << " by the arrow keys";
    SpellBed bed("j\r" + SpellBed::path(c.row, c.column) + c.key);
    ASSERT_TRUE(bed.cast()) << c.name;
    EXPECT_EQ(bed.field(c.row, c.column), c.after) << c.name;
    EXPECT_EQ(bed.game.state.boardTerrain.at(c.column, c.row), c.after.attribute) << c.name << ": the state's landscape";
    EXPECT_EQ(bed.field(kFirstRow, kFirstColumn), (Cell{' ', terrain::kOpenLand})) << c.name;
    EXPECT_EQ(bed.field(c.row, kFirstColumn), (Cell{' ', terrain::kOpenLand})) << c.name;
    EXPECT_EQ(bed.archerField(), (Cell{'a', makeAttribute(kLightRed)})) << c.name;
    EXPECT_EQ(bed.lineText(20), "") << c.name;  // the message area is cleared
    EXPECT_EQ(bed.lineText(23), "") << c.name;
  }
}

// Keys that do not apply leave the field and keep the spell going: the cursor is still
// there, waiting for the next key.
TEST(Magic, KeysThatDoNotApplyKeepTheCursorWhereItIs) {
  struct Case {
    const char* name;
    int row;
    int column;
    const char* keys;
  };
  const Case cases[] = {
      {"forest on forest", kArcherRow, kArcherColumn + 1, "w"},
      {"mountains on an army", kArcherRow, kArcherColumn, "g"},
      {"forest on a city", 4, 4, "w"},
      {"open land on open land", 5, 7, "n"},
      {"open land on a city", 4, 4, "n"},
      {"upper case", 5, 7, "WGN"},
      {"an arrow there and back", 5, 7, "\x1b[A\x1b[B"},
  };
  for (const Case& c : cases) {
    const std::string keys = "j\r" + SpellBed::path(c.row, c.column) + c.keys;
    SpellBed bed(keys);
    setField(bed.game, 4, 4, glyph::kBlock, terrain::kRedCity);
    const Cell before = bed.field(c.row, c.column);
    EXPECT_FALSE(bed.cast()) << c.name;
    EXPECT_EQ(bed.field(c.row, c.column), (Cell{glyph::kMagicCursor, makeAttribute(kLightMagenta)})) << c.name;

    SpellBed away(keys + "8");  // one step up: the field shows what it showed before
    setField(away.game, 4, 4, glyph::kBlock, terrain::kRedCity);
    EXPECT_FALSE(away.cast()) << c.name;
    EXPECT_EQ(away.field(c.row, c.column), before) << c.name;
  }
}

TEST(Magic, CursorNeverLeavesTheBoard) {
  SpellBed corner("j\r8844");
  EXPECT_FALSE(corner.cast());
  EXPECT_EQ(corner.field(kFirstRow, kFirstColumn), (Cell{glyph::kMagicCursor, makeAttribute(kLightMagenta)}));
  EXPECT_EQ(corner.textAt(3, 2, 2), "┌─");
  EXPECT_EQ(corner.textAt(4, 2, 1), "│");

  SpellBed far("j\r" + std::string(20, '2') + std::string(80, '6'));
  EXPECT_FALSE(far.cast());
  EXPECT_EQ(far.field(kLastRow, kLastColumn), (Cell{glyph::kMagicCursor, makeAttribute(kLightMagenta)}));
  EXPECT_EQ(far.textAt(18, 78, 1), "│");
  EXPECT_EQ(far.textAt(19, 78, 1), "┘");
}

}  // namespace
}  // namespace tarvos::testing
