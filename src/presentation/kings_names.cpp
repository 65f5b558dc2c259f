// kings_names.cpp: the names screen with the blue and the red crown.
#include "presentation/kings_names.h"

#include <string>

#include "platform/cp437.h"
#include "screen/drawing.h"
#include "state/items.h"
#include "screen/line_input.h"
#include "screen/sound.h"

namespace tarvos {

// The shapes are the names screen's own; only the height changes between the two crowns.
void drawCrown(GraphicsScreen& screen, int baseY, int outline, int band) {
  const std::string y = std::to_string(baseY);
  drawCommands(screen, "BM 100," + y + " C" + std::to_string(outline) +
                           " u8 e3 u e f d f4 e4 f4 e4 f4 e4 f4 e4 u e f d f3 d8 l42");
  floodFill(screen, 102, baseY - 2, static_cast<uint8_t>(band), static_cast<uint8_t>(outline));
  drawCommands(screen, "BM 107," + std::to_string(baseY - 10) + " e3 r e2 r2 e r3 e r2 f r3 f r2 f2 r f3");
  floodFill(screen, 115, baseY - 13, kDarkGrey, static_cast<uint8_t>(outline));
  const std::string top = std::to_string(baseY - 18);
  drawCommands(screen, "BM 121," + top + " u4 BM122," + top + " u4 Nl3 Nr2 u Nl3 Nr2 Nu2 Bl u2");
}

namespace {

// One king's name, typed beside his crown in his side's colours on the given line.
std::string askKingName(Game& game, int side, int line, const std::string& label, int crownBaseY) {
  GraphicsScreen& screen = game.graphics();
  screen.setColour(kDarkGrey);
  screen.printLineAt(line, 1, label);
  drawCrown(screen, crownBaseY, sideColour(side), darkSideColour(side));
  screen.setColour(kLightGrey);
  screen.locate(line, 22);
  game.ask(Question::Kind::KingName, side);
  std::string name = inputText(game);
  game.ask(Question::Kind::TurnEnds, side);
  return name;
}

}  // namespace

void enterKingNames(Game& game) {
  for (;;) {
    game.screens().showGraphics();
    GraphicsScreen& screen = game.graphics();
    screen.setColour(kLightGrey);
    screen.printLine();
    screen.print(game.tr("Bitte Ihre Herrschernamen eingeben (Max 8 Buchst.) :"));
    const std::string blue = askKingName(game, kBlue, 5, game.tr("(Hellblau)"), 70);
    const std::string red = askKingName(game, kRed, 8, game.tr("(Hellrot)"), 110);

    if (red.size() <= kMaxNameLength && blue.size() <= kMaxNameLength) {
      game.state.blueKingName = withoutDoubleQuotes(blue);
      game.state.redKingName = withoutDoubleQuotes(red);
      return;
    }
    screen.newLine();
    screen.newLine();
    screen.setColour(kWhite);
    beep(game);
    screen.printLine(game.tr("Nicht mehr als 8 Buchstaben !"));
    game.hold(4);
    // Both kings type their names again, also the one whose name was fine.
  }
}

}  // namespace tarvos
