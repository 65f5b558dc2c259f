// file_names.cpp: the rules for typed file names and the world-name question.
#include "screen/file_names.h"

#include "platform/directory_files.h"
#include "screen/line_input.h"
#include "screen/text_format.h"

namespace tarvos {

bool usableFileName(std::string_view name) { return name.size() <= kMaxNameLength && isPlainFileName(name); }

namespace {

// The file name that a typed line gives: its text item, without trailing blanks (the old
// system's file names had none: "welt " named welt.tvr).
std::string fileNameTyped(std::string_view line) {
  std::string name = parseTextItem(line);
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace

bool canBeTyped(std::string_view name) {
  return usableFileName(name) &&
         (fileNameTyped(name) == name || fileNameTyped("\"" + std::string(name) + "\"") == name);
}

std::string inputFileName(Game& game) {
  game.out().print("? ");
  return fileNameTyped(readWholeLine(game));
}

std::string askWorldFileName(Game& game) {
  TextScreen& screen = game.text();
  screen.printLine();
  screen.printLine();
  screen.printLine(game.tr("Bitte geben Sie nun den Namen des Files ein ,"));
  screen.print(game.tr("(ohne das Suffix .tvr)  : "));
  return inputFileName(game);
}

}  // namespace tarvos
