// load_game.cpp: choosing a save file, showing what it holds and taking it as the game.
#include "persist/load_game.h"

#include "persist/autosave.h"
#include "persist/save_file.h"
#include "platform/cp437.h"
#include "screen/file_listing.h"
#include "screen/file_names.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

// Shows why the file could not be loaded and goes back to the menu after a key.
void tellLoadFailed(Game& game, const std::string& fileName, const std::string& reason) {
  TextScreen& screen = game.text();
  screen.setColour(kLightRed, kBlack);
  screen.printLine();
  screen.printLine(game.tr("Das File %s kann nicht geladen werden :", {fileName}));
  screen.printLine("  " + reason);
  screen.setColour(kLightGrey, kBlack);
  waitForKey(game);
  screen.clear();
}

void showSummary(Game& game, const std::string& name) {
  TextScreen& screen = game.text();
  const GameState& state = game.state;
  const std::string indent(24, ' ');
  screen.setColour(kDarkRed, kBlack);
  screen.printLine();
  screen.printLine(game.tr("%s.sps  : Datenfile", {name}));
  screen.printLine(indent + game.tr("- Spiel : %s", {state.worldFileName}));
  screen.printLine(indent + game.tr("- Spielrunde : %s", {formatNumber(state.roundNumber)}));
  screen.printLine(indent + game.tr("- (rot)%s  kontra  %s(blau)", {state.redKingName, state.blueKingName}));
  screen.setColour(kLightGrey, kBlack);
  screen.printLine();
  screen.printLine(game.tr("Correct ? (j/n)"));
}

// With the wars of several games kept from their ends, each autosave of the folder is shown
// with its kings and its round, so that the players find their own; a single one needs no
// such line.
void listAutosaves(Game& game) {
  std::vector<std::string> autosaves;
  for (const std::string& name : game.platform.files.list(kSaveExtension)) {
    if (isAutosaveName(std::string_view(name).substr(0, name.size() - 4))) autosaves.push_back(name);
  }
  if (autosaves.size() < 2) return;
  TextScreen& screen = game.text();
  screen.printLine();
  for (const std::string& name : autosaves) {
    const auto file = game.platform.files.read(name);
    GameState war;
    if (!file.ok || !decodeSave(file.data, war, game.language).empty()) continue;
    screen.printLine(game.tr("%s : (rot)%s  kontra  %s(blau) , Spielrunde %s",
                             {upperCaseName(name.substr(0, name.size() - 4)), war.redKingName, war.blueKingName,
                              formatNumber(war.roundNumber)}));
  }
}

}  // namespace

std::string readSaveFile(Game& game, std::string_view name) {
  const auto file = game.platform.files.read(std::string(name) + "." + kSaveExtension);
  if (!file.ok) return game.trStored(file.error);
  return decodeSave(file.data, game.state, game.language);
}

bool loadSavedGame(Game& game) {
  TextScreen& screen = game.text();
  std::string name;
  std::string refused;
  for (;;) {
    screen.clear();
    drawTitleBox(game);
    screen.setColour(kYellow, kBlack);
    screen.printLine();
    screen.printLine(game.tr("Laden eines alten Spiels !"));
    screen.printLine();
    screen.setColour(kBrown, kBlack);
    printFileListing(game, kSaveExtension);
    listAutosaves(game);
    // A refused name is said in light red on the line above the question.
    screen.setColour(refused.empty() ? kYellow : kLightRed, kBlack);
    screen.printLine(refused.empty() ? std::string() : game.tr(refused));
    screen.setColour(kYellow, kBlack);
    screen.print(game.tr("Bitte File eingeben (ohne .Suffix) : "));
    name = inputFileName(game);
    if (name.empty()) {
      screen.clear();
      return false;
    }
    // A name that cannot be a save file of this folder is asked again like one too long.
    refused = whyNameRefused(name);
    if (refused.empty()) break;
  }

  const std::string error = readSaveFile(game, name);
  if (!error.empty()) {
    tellLoadFailed(game, name + "." + kSaveExtension, error);
    return false;
  }
  showSummary(game, name);
  if (!waitForYesOrNo(game)) {
    screen.clear();
    return false;
  }
  // The round loop counts the round again as it begins it.
  --game.state.roundNumber;
  game.loadedAutosave = isAutosaveName(name) ? name : "";
  return true;
}

}  // namespace tarvos
