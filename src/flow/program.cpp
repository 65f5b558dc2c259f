// program.cpp: start-up and the main menu.
#include "flow/program.h"

#include "editor/world_editor.h"
#include "flow/game_start.h"
#include "persist/load_game.h"
#include "platform/cp437.h"
#include "platform/number_reading.h"
#include "presentation/instructions.h"
#include "presentation/title_screens.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"
#include "screen/overlays.h"
#include "screen/sound.h"

namespace tarvos {

void runProgram(Game& game) {
  // The random generator was seeded by the caller (from the time of day, or a chosen seed).
  takeOverlayKeysAtEveryWait(game);
  game.screens().showText();
  showTitlePicture(game);
  game.screens().showText();
  defineTunes(game);
  showIntroScreen(game);
  showNoticeScreen(game);
  game.text().clear();
  runMainMenu(game);
}

void runMainMenu(Game& game) {
  TextScreen& screen = game.text();
  for (;;) {
    drawTitleBox(game);
    screen.setColour(kLightGrey, kBlack);
    screen.printAt(10, 20, game.tr(" 1 = Erklärung"));
    screen.printAt(11, 20, " 2 = User - Genesis - Routine");
    screen.printAt(12, 20, game.tr(" 3 = Spielbeginn"));
    screen.printAt(13, 20, game.tr(" 4 = Altes Spiel"));
    screen.locate(15, 21);
    const HelpTopicWhile menu(game, HelpTopic::Menu);
    const double choice = roundHalfEven(inputNumber(game));
    if (choice == 1) {
      showInstructions(game);
    } else if (choice == 2) {
      runWorldEditor(game);
    } else if (choice == 3) {
      startGame(game);
    } else if (choice == 4) {
      if (loadSavedGame(game)) playOnGameScreen(game);
    }
    // Any other entry: the menu again, from where the cursor now stands.
  }
}

}  // namespace tarvos
