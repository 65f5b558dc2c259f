// online_war.cpp: the start of an online war on either machine.
#include "remote/online_war.h"

#include <iostream>

#include "flow/game_start.h"
#include "platform/program_end.h"
#include "presentation/kings_names.h"
#include "screen/key_wait.h"
#include "screen/overlays.h"
#include "screen/sound.h"
#include "state/world_file.h"

namespace tarvos::remote {
namespace {

// Takes an online war from the connection to beginWar. playOnlineWar splits by role: the hosting
// machine lets its king choose world, delay and colour, creates the war on the server, shows its
// codes and waits for the guest, while the other machine takes the setup the server sent. From
// there both run the same steps on the same setup: fresh state, kings' names, decoded world. The
// kings must be connected and seated before, as waiting for the guest uses their keyboard and
// clock.
int askColour(Game& game) {
  TextScreen& screen = game.text();
  screen.printLine();
  screen.print(game.tr("Welche Farbe nehmen Sie ? (r = rot / b = blau) "));
  for (;;) {
    const Key key = game.platform.keyboard.waitKey();
    if (key == "r" || key == "b") {
      screen.printLine(key);
      return key == "r" ? kRed : kBlue;
    }
  }
}

WarSetup chooseWarToHost(Game& game, uint64_t seed) {
  WarSetup setup;
  setup.seed = seed;
  for (;;) {
    setup.worldName = chooseWorldName(game);
    setup.blinkDelay = askBlinkDelay(game);
    // A world that cannot be read leads back to the choice of its name, and the blink delay is
    // asked again with it.
    if (const auto bytes = readWorldBytes(game, setup.worldName)) {
      setup.world = *bytes;
      break;
    }
  }
  setup.hostSide = askColour(game);
  return setup;
}

void showCodes(Game& game, const RemoteKings& kings) {
  TextScreen& screen = game.text();
  screen.setColour(kLightGrey, kBlack);
  screen.clear();
  drawTitleBox(game);
  screen.printLine();
  screen.setColour(kWhite, kBlack);
  screen.print(game.tr("Einladung für den anderen König : "));
  screen.setColour(kYellow, kBlack);
  screen.printLine(kings.invitation());
  screen.setColour(kLightGrey, kBlack);
  screen.print(game.tr("Code für Zuschauer : "));
  screen.printLine(kings.watchCode());
}

}  // namespace

void tellCodesOnStderr(const RemoteKings& kings) {
  std::cerr << "invitation: " << kings.invitation() << "\nwatch: " << kings.watchCode() << std::endl;
}

void playOnlineWar(Game& game, RemoteKings& kings, uint64_t seed, const TellCodes& tellCodes) {
  takeOverlayKeysAtEveryWait(game);
  // The kings are seated by the war on the server, not by the options.
  game.optionsHooks.opponentFixed = true;
  game.screens().showText();
  defineTunes(game);
  WarSetup setup;
  if (kings.hosting()) {
    setup = chooseWarToHost(game, seed);
    std::string error;
    if (!kings.create(setup, error)) throw ProgramEnd{exit_status::kError, "tarvos: " + error};
    showCodes(game, kings);
    if (tellCodes) tellCodes(kings);
    kings.waitForGuest(game);
  } else {
    setup = kings.setup();
  }

  // Emptied before the names are entered, or they would be lost with the old state.
  game.state = GameState{};
  game.state.worldFileName = setup.worldName;
  game.state.blinkDelay = setup.blinkDelay;
  enterKingNames(game);
  // The host too decodes the bytes it sent rather than its file again, so both machines start from
  // the same world. An empty reason means success.
  if (const std::string reason = decodeWorld(setup.world, game.state, game.language); !reason.empty()) {
    throw ProgramEnd{exit_status::kError, "tarvos: the host's world cannot be read: " + toUtf8(reason)};
  }
  beginWar(game);
}

}  // namespace tarvos::remote
