// file_names.cpp: the rules for typed file names and the world-name question.
#include "screen/file_names.h"

#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "screen/line_input.h"
#include "screen/text_format.h"

namespace tarvos {

bool usableFileName(std::string_view name) { return name.size() <= kMaxNameLength && isPlainFileName(name); }

// The tests run from the particular to the general. The empty name is dealt with before front() is
// called, and the last line answers for whatever else isPlainFileName refuses. The text is
// returned untranslated; askWorldFileName passes it through tr when it shows it.
std::string whyNameRefused(std::string_view name) {
  if (usableFileName(name)) return "";
  if (name.empty()) return N_("Bitte einen Namen eingeben !");
  if (name.size() > kMaxNameLength) return N_("Der Name ist zu lang : höchstens 8 Zeichen !");
  if (name.find_first_of("/\\") != std::string_view::npos) return N_("Der Name darf keinen Pfad enthalten ( / oder \\ ) !");
  if (name.front() == '.') return N_("Der Name darf nicht mit einem Punkt beginnen !");
  return N_("Der Name enthält ein Zeichen , das kein Filename haben kann !");
}

namespace {

// The file name that a typed line gives: its text item, without trailing blanks (the old
// system's file names had none: "welt " named welt.tvr).
std::string fileNameTyped(std::string_view line) {
  std::string name = parseTextItem(line);
  // For a line of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the whole name
  // is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace

bool canBeTyped(std::string_view name) {
  // A name ending in a blank fails both readings, because fileNameTyped removes that blank even
  // from a quoted name.
  return usableFileName(name) &&
         (fileNameTyped(name) == name || fileNameTyped("\"" + std::string(name) + "\"") == name);
}

std::string inputFileName(Game& game) {
  game.out().print("? ");
  // The name is not checked here; usableFileName and whyNameRefused are left to the caller.
  return fileNameTyped(readWholeLine(game));
}

std::optional<std::string> inputFileNameUnlessEscape(Game& game) {
  game.out().print("? ");
  const auto line = readLineUnlessEscape(game);
  // Only Esc gives nullopt; an empty name is still an answer.
  if (!line) return std::nullopt;
  return fileNameTyped(*line);
}

std::string askWorldFileName(Game& game, std::string_view refused) {
  TextScreen& screen = game.text();
  screen.printLine();
  // Either branch prints one line, which keeps the question at the same height with or without a
  // refusal.
  if (refused.empty()) {
    screen.printLine();
  } else {
    const int foreground = screen.foreground();
    const int background = screen.background();
    screen.setColour(kLightRed, kBlack);
    screen.printLine(game.tr(refused));
    screen.setColour(foreground, background);
  }
  screen.printLine(game.tr("Bitte geben Sie nun den Namen des Files ein ,"));
  screen.print(game.tr("(ohne das Suffix .tvr)  : "));
  return inputFileName(game);
}

}  // namespace tarvos
