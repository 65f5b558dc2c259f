// world_editor.cpp: the editor steps in their fixed order, and Esc to leave them.
#include "editor/world_editor.h"

#include <array>

#include "editor/army_positions.h"
#include "editor/army_values.h"
#include "editor/landscape_editor.h"
#include "editor/story_editor.h"
#include "screen/key_wait.h"
#include "screen/overlays.h"

namespace tarvos {
namespace {

// The players chose to leave the editor.
struct LeaveEditor {};

// "Editor verlassen ? (j/n)" on the bottom line. On "n" (or Esc again) the screen is put
// back as it was, with its cursor and colour, and the editor goes on where it stood.
bool askLeaveEditor(Game& game) {
  TextScreen& screen = game.text();
  std::array<Cell, kScreenLines * kScreenColumns> cells = screen.cells();
  const int line = screen.cursorLine();
  const int column = screen.cursorColumn();
  const int foreground = screen.foreground();
  const int background = screen.background();

  screen.setColour(kWhite, kDarkRed);
  screen.printAt(kScreenLines, 1, game.tr(" Editor verlassen ? (j/n) "));
  if (waitForYesOrNo(game, EscapeMeans::No)) return true;
  for (int row = 0; row < kScreenLines; ++row) {
    for (int cell = 0; cell < kScreenColumns; ++cell) screen.setCell(row, cell, cells[static_cast<size_t>(row * kScreenColumns + cell)]);
  }
  screen.setColour(foreground, background);
  screen.locate(line, column);
  return false;
}

}  // namespace

void runWorldEditor(Game& game) {
  // Esc at any key of the editor offers to leave it; nothing is written then. F1 and F2 work
  // here as everywhere.
  const ScopedKeyFilter escape = game.keys.filterWhile([&game](const Key& key) {
    if (key != keys::kEscape) return false;
    if (askLeaveEditor(game)) throw LeaveEditor{};
    return true;
  });
  const HelpTopicWhile editor(game, HelpTopic::EditorLines);
  try {
    showEditorIntro(game);
    editLandscape(game);
    enterArmyValues(game);
    positionArmies(game);
    writeStory(game);
    saveWorld(game);
  } catch (const LeaveEditor&) {
    game.screens().showText();
    game.text().setColour(kLightGrey, kBlack);
    game.text().clear();
  }
}

}  // namespace tarvos
