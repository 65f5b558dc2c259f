// instructions.cpp: leads the players through the eleven instruction pages, one key each.
#include "presentation/instructions.h"

#include "platform/cp437.h"
#include "presentation/instruction_pages.h"
#include "screen/key_wait.h"

namespace tarvos {
namespace {

// Each piece of a line in the players' edition, in the place of its German text. A piece
// whose translation takes the cell after its German text ("Knights" for "Ritter") takes it
// from the next piece, which gives up its leading blank; a next piece without one keeps
// the translation to the German cells, so that the pieces stand where they stand in German.
void printPage(Game& game, TextSurface& screen, const TextPage& page) {
  for (const TextLine& line : page) {
    bool blankTaken = false;
    for (size_t piece = 0; piece < line.size(); ++piece) {
      const TextSpan& span = line[piece];
      std::string shown = game.tr(span.utf8);
      if (blankTaken && shown.starts_with(' ')) shown.erase(0, 1);
      blankTaken = false;
      const size_t germanCells = fromUtf8(span.utf8).size();
      if (shown.size() > germanCells && piece + 1 < line.size()) {
        blankTaken = game.tr(line[piece + 1].utf8).starts_with(' ');
        if (!blankTaken) shown.resize(germanCells);
      }
      screen.setColour(span.foreground, span.background);
      screen.print(shown);
    }
    screen.setColour(kLightGrey, kBlack);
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
