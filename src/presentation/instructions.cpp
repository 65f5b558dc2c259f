// instructions.cpp: leads the players through the eleven instruction pages, one key each.
#include "presentation/instructions.h"

#include "platform/cp437.h"
#include "presentation/instruction_pages.h"
#include "screen/key_wait.h"

namespace tarvos {
namespace {

// Each piece of a line in the players' edition, in the place of its German text.
void printPage(Game& game, TextSurface& screen, const TextPage& page) {
  for (const TextLine& line : page) {
    for (const TextSpan& span : line) {
      screen.setColour(span.foreground, span.background);
      screen.print(game.tr(span.utf8));
    }
    screen.setColour(7, 0);
    screen.newLine();
  }
}

}  // namespace

void showInstructions(Game& game) {
  TextScreen& screen = game.text();
  for (const TextPage& page : instructionPages()) {
    screen.clear();
    drawTitleBox(game);
    screen.printLine();
    printPage(game, screen, page);
    waitForKey(game);
  }
  screen.clear();
}

}  // namespace tarvos
