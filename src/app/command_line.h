// command_line.h: the program's options, read with getopt_long from one table that also
// writes the --help text, so an option is added in one place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ai/planner.h"
#include "pace/pace.h"

namespace tarvos {

// What the command line chose. The game itself takes no options: these say how it is shown
// and, for scripted runs, what is typed and written.
struct CommandLine {
  enum class Front { Default, Window, Terminal, Headless };
  Front front = Front::Default;
  int scale = 0;  // 0: the window chooses
  bool squarePixels = false;
  std::optional<uint64_t> seed;
  std::string keysFile;
  std::string dumpDirectory;
  std::string soundLog;
  // The edition the players read: "de" is the game as it was written, any other a catalog.
  std::string language = "de";
  bool home = false;  // play in the players' own folder instead of the current one
  Pace pace = Pace::Normal;
  std::string recordFile;  // the seed and the keys the game takes are written here
  std::string replayFile;  // a recording shown in the window or the terminal
  // The sides the computer plays; the person at the keyboard plays the others.
  enum class Computer { None, Red, Blue, Both };
  Computer computer = Computer::None;
  // How well the computer plays.
  ai::Level level = ai::Level::Normal;
  // An online war through the relay server at this address: ws://HOST:PORT starts one,
  // ws://HOST:PORT/CODE joins or watches one.
  std::string online;
};

// The computer's sides by name: "none", "red", "blue", "both".
std::string_view computerName(CommandLine::Computer computer);
std::optional<CommandLine::Computer> computerNamed(std::string_view name);
// The computer's levels by name: "easy", "normal", "hard".
std::string_view levelName(ai::Level level);
std::optional<ai::Level> levelNamed(std::string_view name);

// One option of the table. `argument` names the value in the help text ("N", "FILE"), or is
// empty for an option without a value. --help and --version stop the program with their
// text; every other option is a setting, and `apply` takes the value ("" for none) and returns why
// it cannot be used, or "" when it was taken.
struct CommandOption {
  enum class Kind { Setting, Help, Version };
  Kind kind = Kind::Setting;
  std::string name;
  std::string argument;
  std::string help;
  std::function<std::string(CommandLine&, const std::string& value)> apply;
};

// The options of this build, in the order --help lists them. A help text may name
// "{editions}", which the usage fills with the editions there are.
const std::vector<CommandOption>& optionTable();

// The languages of the catalogs the program finds ("en"), the editions there are besides
// German; --help and the refusals name them.
using CatalogLanguages = std::vector<std::string>;

// "de (German, the default), en or fr": the editions to choose from.
std::string editionChoice(const CatalogLanguages& languages);
// Why a language cannot be shown, with the editions there are.
std::string noCatalogReason(const std::string& language, const CatalogLanguages& languages);

// The --help text, made from the table.
std::string usageText(const CatalogLanguages& languages);

// Writes why an option cannot be used, and the usage, to `err`; returns the status for it.
int refuseOption(std::ostream& err, const std::string& reason, const CatalogLanguages& languages);

// Reads argv into `commandLine`. Returns an exit status when the program should stop at once:
// 0 after --help or --version (their text written to `out`), 2 for options it cannot use (the
// reason and the usage written to `err`). Returns nothing when the game should start.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& commandLine, std::ostream& out,
                                    std::ostream& err, const CatalogLanguages& languages);

}  // namespace tarvos
