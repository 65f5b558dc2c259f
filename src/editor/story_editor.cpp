// story_editor.cpp: the story lines, the file name and the world file.
#include "editor/story_editor.h"

#include <string>

#include "platform/cp437.h"
#include "screen/file_names.h"
#include "screen/key_wait.h"
#include "screen/line_input.h"
#include "state/world_file.h"

namespace tarvos {
namespace {

constexpr size_t kMaxStoryLength = 70;

// A world file ends a text at its next double quote, so a quote inside a story line would
// shift everything after it. It is turned into an apostrophe as it is typed, so the user
// sees on the screen exactly what the story will say.
Key withoutDoubleQuote(const Key& key) { return key == "\"" ? Key("'") : key; }

void showStoryScreen(Game& game) {
  TextScreen& screen = game.text();
  screen.clear();
  screen.setColour(kYellow, kBlack);
  screen.printLine(game.tr("Die Einleitungsstory schreiben :"));
  screen.setColour(kLightGrey, kBlack);
  screen.printLine();
  screen.printLine(game.tr("(Sie müssen insgesamt 18 Zeilen schreiben mit max. 70 Zeichen)"));
}

std::string readStoryLine(Game& game, int line) {
  TextScreen& screen = game.text();
  for (;;) {
    screen.setColour(kYellow, kBrown);
    screen.printLineAt(line, 3, std::string(68, ' '));
    screen.locate(line, 1);
    std::string text = readWholeLine(game, withoutDoubleQuote);
    if (text.size() <= kMaxStoryLength) return text;
  }
}

std::string askFileName(Game& game, const std::string& refused) {
  TextScreen& screen = game.text();
  screen.clear();
  drawTitleBox(game);
  screen.setColour(kYellow, kBlack);
  return askWorldFileName(game, refused);
}

void reportWriteFailure(Game& game, const std::string& fileName, const std::string& reason) {
  TextScreen& screen = game.text();
  screen.setColour(kLightRed, kBlack);
  screen.printLineAt(10, 1, game.tr("Das File %s kann nicht geschrieben werden :", {fileName}));
  screen.printLine(game.trStored(reason));
  screen.printLine();
  screen.setColour(kLightGrey, kBlack);
  screen.printLine(game.tr("Die Welt bleibt erhalten. Bitte geben Sie den Namen noch einmal ein."));
  waitForKey(game);
}

}  // namespace

void writeStory(Game& game) {
  do {
    showStoryScreen(game);
    for (int line = 1; line <= kStoryLines; ++line) game.state.story[line] = readStoryLine(game, line + 4);
  } while (askYesOrNo(game, 24, 2, game.tr("nochmal (j/n) ")));
}

void saveWorld(Game& game) {
  std::string refused;
  for (;;) {
    const std::string name = askFileName(game, refused);
    // Besides a name that is too long, a name that cannot be a file of its own in this
    // folder is asked again in the same way: a path, a name beginning with a point, and the
    // empty name, which would make the hidden file ".tvr" that no game start could offer.
    refused = whyNameRefused(name);
    if (!refused.empty()) continue;
    game.state.worldFileName = name;
    const std::string fileName = name + ".tvr";
    const std::string reason = game.platform.files.write(fileName, encodeWorld(game.state));
    if (reason.empty()) break;
    reportWriteFailure(game, fileName, reason);
  }
  game.text().clear();
}

}  // namespace tarvos
