// save_game.cpp: the save prompt, the save flow and giving up.
#include "persist/save_game.h"

#include "persist/save_file.h"
#include "platform/cp437.h"
#include "platform/number_reading.h"
#include "screen/board.h"
#include "screen/file_names.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"

namespace tarvos {
namespace {

void tellSaveFailed(Game& game, const std::string& fileName, const std::string& reason) {
  clearMessageArea(game);
  TextScreen& screen = game.text();
  screen.setColour(kLightRed, kBlack);
  screen.printAt(21, 1, game.tr("Das File %s konnte nicht geschrieben werden :", {fileName}));
  screen.printAt(22, 3, game.trStored(reason));
  screen.setColour(kLightGrey, kBlack);
  screen.printAt(23, 1, game.tr("Der Spielstand ist NICHT gespeichert ."));
  waitForKey(game);
}

enum class SaveEnd { Saved, Failed, GivenUp };

// The save's name, asked until it can be a file of the game's folder; nothing when the
// players pressed Esc. The line of a refusal is cleared again.
std::optional<std::string> askSaveName(Game& game) {
  TextScreen& screen = game.text();
  std::string refused;
  bool refusalShown = false;
  std::string name;
  for (;;) {
    clearMessageArea(game);
    if (!refused.empty()) {
      screen.setColour(kLightRed, kBlack);
      screen.printAt(23, 1, game.tr(refused));
    }
    screen.setColour(kYellow, kBlack);
    screen.printAt(21, 1, game.tr("Filename bitte (ohne .Suffix) : "));
    const HelpTopicWhile naming(game, HelpTopic::SaveName);
    const auto typed = inputFileNameUnlessEscape(game);
    if (!typed) {
      clearMessageArea(game);
      return std::nullopt;
    }
    name = *typed;
    // An empty name would make the hidden file ".sps", so it is asked again too.
    refused = whyNameRefused(name);
    if (refused.empty()) break;
    refusalShown = true;
  }
  // The notice after the name takes the line of the last refusal, which is longer: nothing
  // of that may stand beside it.
  if (refusalShown) {
    screen.setColour(kLightGrey, kBlack);
    screen.printAt(23, 1, std::string(kScreenColumns, ' '));
  }
  return name;
}

// Asks for a name, takes the landscape from the board and writes the file. Failed: the file
// could not be written and the players have been told why; GivenUp: they pressed Esc.
SaveEnd saveGame(Game& game) {
  TextScreen& screen = game.text();
  const std::optional<std::string> asked = askSaveName(game);
  if (!asked) return SaveEnd::GivenUp;
  const std::string& name = *asked;
  screen.setColour(kDarkGrey, kBlack);
  screen.printAt(23, 1, game.tr("- liest zusätzlich Landschaftsform ein -"));
  game.hold(1);
  screen.setColour(kLightGrey, kBlack);
  eraseAllArmies(game);
  readTerrainFromBoard(game);
  drawAllArmies(game);
  screen.printAt(23, 1, std::string(52, ' '));

  const std::string error = writeSaveFile(game, name);
  if (!error.empty()) {
    tellSaveFailed(game, name + "." + kSaveExtension, error);
    return SaveEnd::Failed;
  }
  clearMessageArea(game);
  return SaveEnd::Saved;
}

}  // namespace

std::optional<std::string> saveWarUnderAName(Game& game, std::string_view saveFile) {
  const std::optional<std::string> name = askSaveName(game);
  if (!name) return std::nullopt;
  const std::string error = game.platform.files.write(*name + "." + kSaveExtension, saveFile);
  if (!error.empty()) {
    tellSaveFailed(game, *name + "." + kSaveExtension, error);
    return std::nullopt;
  }
  clearMessageArea(game);
  return *name;
}

std::string writeSaveFile(Game& game, std::string_view name) {
  return game.platform.files.write(std::string(name) + "." + kSaveExtension, encodeSave(game.state));
}

std::string saveAsItStands(const Game& game) {
  // The landscape as the war left it, without touching the board.
  GameState state = game.state;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      state.terrainMap.at(column, row) = state.boardTerrain.at(column, row);
    }
  }
  return encodeSave(state);
}

std::optional<Victory> offerSave(Game& game) {
  game.warAtLastSavePrompt = saveAsItStands(game);
  const HelpTopicWhile prompt(game, HelpTopic::SavePrompt);
  TextScreen& screen = game.text();
  for (;;) {
    clearMessageArea(game);
    screen.setColour(kDarkGrey, kBlack);
    screen.printAt(21, 3, game.tr("Spielstand abspeichern ? (j/taste)  / %=aufgeben."));
    game.ask(Question::Kind::WarWait);
    const Key key = game.platform.keyboard.waitKey();
    if (key == "j") {
      // A save that failed leaves the game as it was: the players are asked again and may
      // try another name, give up or play on. Esc at the name asks again as well.
      if (saveGame(game) == SaveEnd::Saved) return std::nullopt;
      continue;
    }
    if (key == "%") return giveUp(game);
    clearMessageArea(game);
    return std::nullopt;
  }
}

std::optional<Victory> giveUp(Game& game) {
  // The questions of giving up are answered as they say.
  const HelpTopicWhile answers(game, HelpTopic::AnyKey);
  TextScreen& screen = game.text();
  clearMessageArea(game);
  screen.setColour(kWhite, kBlack);
  screen.printAt(21, 1, game.tr("Sind Sie WIRKLICH SICHER !!?!? (j/n)"));
  if (!waitForYesOrNo(game)) {
    clearMessageArea(game);
    return std::nullopt;
  }
  // Online the king who gives up is known: the other wins.
  const std::optional<int> known = game.turns != nullptr ? game.turns->winnerOfGivingUp(game) : std::nullopt;
  for (;;) {
    screen.clear();
    screen.setColour(kDarkGrey, kBlack);
    screen.printAt(10, 30, game.tr("oohhh ... welche Schande !"));
    if (known) {
      game.hold(3);
      return Victory{*known, false};
    }
    screen.setColour(kYellow, kBlack);
    screen.printAt(15, 30, game.tr("Wer ist dann der SIEGER ?!"));
    screen.printAt(17, 30, game.tr("  ROT = 1  /  BLAU = 2"));
    screen.locate(19, 40);
    const double winner = roundHalfEven(inputNumber(game));
    if (winner == kRed || winner == kBlue) return Victory{static_cast<int>(winner), false};
  }
}

}  // namespace tarvos
