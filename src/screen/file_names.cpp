// file_names.cpp: the rules for typed file names and the world-name question.
#include "screen/file_names.h"

#include "platform/directory_files.h"
#include "screen/line_input.h"

namespace tarvos {

bool usableFileName(std::string_view name) { return name.size() <= kMaxNameLength && isPlainFileName(name); }

std::string inputFileName(Game& game) {
  std::string name = inputText(game);
  // The old system's file names had no trailing blanks: "welt " named welt.tvr.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string askWorldFileName(Game& game) {
  TextScreen& screen = game.text();
  screen.printLine();
  screen.printLine();
  screen.printLine("Bitte geben Sie nun den Namen des Files ein ,");
  screen.print("(ohne das Suffix .tvr)  : ");
  return inputFileName(game);
}

}  // namespace tarvos
