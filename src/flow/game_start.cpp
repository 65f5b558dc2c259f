// game_start.cpp: choosing a world, the blink delay, the kings' names, the story, and the
// game screen on which the rounds are played.
#include "flow/game_start.h"

#include <limits>
#include <string>

#include "flow/round_loop.h"
#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "platform/number_reading.h"
#include "presentation/kings_names.h"
#include "screen/board.h"
#include "screen/file_listing.h"
#include "screen/file_names.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"
#include "state/shipped_stories.h"
#include "state/world_file.h"

namespace tarvos {
namespace {

// Reads the world into the state; the state is left as it was when anything is wrong.
// Returns why the world cannot be used, or "" when it was read whole.
std::string readWorld(Game& game, const std::string& fileName) {
  // A name that would leave the folder is treated like a name that matches no file.
  if (!isPlainFileName(fileName)) return game.tr("Datei nicht gefunden");
  const Files::ReadResult file = game.platform.files.read(fileName);
  if (!file.ok) return file.error.empty() ? game.tr("Datei kann nicht gelesen werden") : game.trStored(file.error);
  return decodeWorld(file.data, game.state, game.language);
}

// The players learn which file failed and why, and go back to the menu with a clean screen.
void reportUnreadableWorld(Game& game, const std::string& fileName, const std::string& reason) {
  TextScreen& screen = game.text();
  screen.setColour(kLightGrey, kBlack);
  game.screens().showText();
  drawTitleBox(game);
  screen.setColour(kWhite, kBlack);
  screen.printLine();
  screen.printLine(game.tr("Die Welt %s kann nicht gelesen werden :", {upperCaseName(fileName)}));
  screen.setColour(kYellow, kBlack);
  screen.printLine("  " + game.language.followedBy(reason, " ."));
  screen.setColour(kLightGrey, kBlack);
  screen.printLine();
  screen.printLine(game.tr("Zurück zum Hauptmenü ."));
  waitForKey(game);
  screen.clear();
}

void showStory(Game& game) {
  TextScreen& screen = game.text();
  // The names screen ends with the text colour light grey, so the heading keeps it.
  screen.setColour(kLightGrey, kBlack);
  game.screens().showText();
  screen.printLine("The Story :");
  screen.printLine();
  screen.printLine();
  screen.setColour(kBrown, kBlack);
  // The stories of the shipped worlds are the game's own texts; the players' are theirs.
  const bool shipped = isShippedStory(game.state.story);
  for (const std::string& line : game.state.story) screen.printLine(shipped ? game.trStored(line) : line);
  waitForKey(game);
}

}  // namespace

std::string chooseWorldName(Game& game) {
  TextScreen& screen = game.text();
  screen.setColour(kLightGrey, kBlack);
  if (game.screens().mode() == ScreenMode::Text) screen.clear();
  else game.screens().showText();
  drawTitleBox(game);
  screen.setColour(kWhite, kBlack);
  screen.printLine();
  screen.printLine(game.tr("Wählen Sie Ihr Spiel : "));
  screen.setColour(kLightGrey, kBlack);
  screen.printLine();
  screen.printLine("Files -");
  printFileListing(game, "tvr");

  screen.setColour(kYellow, kBlack);
  std::string worldName = askWorldFileName(game);
  // Of a longer name only the last 8 characters count.
  if (worldName.size() > kMaxNameLength) worldName.erase(0, worldName.size() - kMaxNameLength);
  return worldName;
}

float askBlinkDelay(Game& game) {
  TextScreen& screen = game.text();
  screen.printLine();
  screen.printLine(game.tr("Eingabe der Verzögerung für die Blinksequenz vor dem Bewegen"));
  screen.print(game.tr("der Truppen ,[sec.] (0.3:normal) "));
  screen.print("? ");
  const std::string typed = readWholeLine(game);
  const bool nothingTyped = typed.find_first_not_of(' ') == std::string::npos;
  double blinkDelay = nothingTyped && game.options.blinkDelay ? *game.options.blinkDelay : parseNumber(typed);
  if (blinkDelay > 1) blinkDelay = 1;
  // A delay further below zero than a real can hold pauses no more than any negative one;
  // it is kept as 0, so that a saved game can carry it.
  if (blinkDelay < -std::numeric_limits<float>::max()) blinkDelay = 0;
  return static_cast<float>(blinkDelay);
}

std::optional<std::string> readWorldBytes(Game& game, const std::string& worldName) {
  const std::string fileName = worldName + ".tvr";
  std::string reason;
  if (!isPlainFileName(fileName)) {
    reason = game.tr("Datei nicht gefunden");
  } else {
    const Files::ReadResult file = game.platform.files.read(fileName);
    if (file.ok) {
      // Read into a state of its own first: a world that does not decode is refused here.
      GameState trial;
      reason = decodeWorld(file.data, trial, game.language);
      if (reason.empty()) return file.data;
    } else {
      reason = file.error.empty() ? game.tr("Datei kann nicht gelesen werden") : game.trStored(file.error);
    }
  }
  reportUnreadableWorld(game, fileName, reason);
  return std::nullopt;
}

void startGame(Game& game) {
  const std::string worldName = chooseWorldName(game);
  const float blinkDelay = askBlinkDelay(game);

  // Nothing of an earlier world, a rejected saved game or the editor carries over.
  game.state = GameState{};
  game.state.worldFileName = worldName;
  game.state.blinkDelay = blinkDelay;

  enterKingNames(game);

  const std::string fileName = worldName + ".tvr";
  if (const std::string reason = readWorld(game, fileName); !reason.empty()) {
    reportUnreadableWorld(game, fileName, reason);
    return;
  }
  beginWar(game);
}

void beginWar(Game& game) {
  for (int side = kRed; side <= kBlue; ++side) game.state.counters(side).initialMen = game.state.menOf(side);
  showStory(game);
  game.text().setColour(kDarkGrey, kBlack);
  playOnGameScreen(game);
}

void playOnGameScreen(Game& game) {
  game.ask(Question::Kind::WarBegins);
  if (game.screens().mode() != ScreenMode::Text) game.screens().showText();
  // Cleared in the colours the caller left: dark grey after the story, the colours of
  // the question after a saved game was confirmed.
  game.text().clear();
  drawBoardFrame(game);
  drawTerrain(game);
  waitForKey(game);
  drawAllArmies(game);
  game.state.yearPhase = 0;
  runRounds(game);
}

}  // namespace tarvos
