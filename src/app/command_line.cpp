// command_line.cpp: the option table, the --help text made from it, and the reading of argv
// with getopt_long.
#include "app/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/program_end.h"

#ifndef TARVOS_VERSION
// Used when the build defines no version of its own. It has to be a string literal, since
// --version streams it straight to the output.
#define TARVOS_VERSION "unknown"
#endif

namespace tarvos {

namespace {

// The three front options share one field, so the last one given wins: "--window --headless" runs
// headless. Nothing can be refused here, hence the constant empty reason.
std::string chooseFront(CommandLine& commandLine, CommandLine::Front front) {
  commandLine.front = front;
  return "";
}

// Takes the whole text or nothing, and leaves the field untouched on refusal. Zero is out of range
// because a scale of 0 in CommandLine means that the window chooses.
std::string readScale(CommandLine& commandLine, const std::string& text) {
  char* end = nullptr;
  const long scale = std::strtol(text.c_str(), &end, 10);
  // "3x" stops at the x and is refused. A number too big for a long needs no errno test, as strtol
  // clamps it to a value far above 16.
  if (text.empty() || *end != '\0' || scale < 1 || scale > 16) return "--scale needs a whole number from 1 to 16";
  commandLine.scale = static_cast<int>(scale);
  return "";
}

std::string readSeed(CommandLine& commandLine, const std::string& text) {
  // Digits only: strtoull would take "-1" as the largest seed and clamp what is too big, so
  // that different seeds would give the same game.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse a
  // good seed.
  errno = 0;
  const unsigned long long seed = digits ? std::strtoull(text.c_str(), &end, 10) : 0;
  // The order matters: without digits, strtoull was not called and end is still null, so !digits
  // must be tested before *end. 18446744073709551616, one above the largest seed, is caught by
  // ERANGE.
  if (!digits || *end != '\0' || errno == ERANGE) {
    return "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
  }
  commandLine.seed = seed;
  return "";
}

// Names are matched exactly, so "Red" is refused.
std::string readComputer(CommandLine& commandLine, const std::string& text) {
  const auto computer = computerNamed(text);
  // "none" is the game without the option.
  if (!computer || *computer == CommandLine::Computer::None) {
    return "--computer needs red, blue or both, not '" + text + "'";
  }
  commandLine.computer = *computer;
  return "";
}

std::string readLevel(CommandLine& commandLine, const std::string& text) {
  const auto level = levelNamed(text);
  if (!level) return "--level needs easy, normal or hard, not '" + text + "'";
  commandLine.level = *level;
  return "";
}

// The member pointer lets one function serve each option that stores plain text. Nothing is
// checked here, and an empty value leaves the field looking as if the option had not been given.
std::string keepText(std::string CommandLine::*field, CommandLine& commandLine, const std::string& text) {
  commandLine.*field = text;
  return "";
}

// A language is named as the catalogs are: two or three small letters, maybe a region.
std::string readLanguage(CommandLine& commandLine, const std::string& text) {
  // This tests only the form: "en" and "de_AT" pass, while "e", "_en" and "en-US" do not. Whether
  // a catalog exists for the name is not asked here.
  const bool plain = text.size() >= 2 && text.find_first_not_of("abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                                             std::string::npos && text.front() != '_';
  if (!plain) return "--language needs a language such as 'en' or 'de', not '" + text + "'";
  commandLine.language = text;
  return "";
}

// A flag can only be raised; no option of the table lowers one again.
std::string setFlag(bool CommandLine::*field, CommandLine& commandLine) {
  commandLine.*field = true;
  return "";
}

std::string readPace(CommandLine& commandLine, const std::string& text) {
  const auto pace = paceNamed(text);
  if (!pace) return "--speed needs normal, fast or instant, not '" + text + "'";
  commandLine.pace = *pace;
  return "";
}

// The order here is the order of the --help text, and a row's place also becomes its getopt code
// in parseCommandLine. An empty argument text means the option takes no value, so that text
// decides the parsing as well as the help. Help and Version rows have no apply function, and the
// parser must answer them before it would call one.
std::vector<CommandOption> makeOptionTable() {
  using Front = CommandLine::Front;
  using Kind = CommandOption::Kind;
  return {
      {Kind::Setting, "window", "", "play in a window (the default where a desktop is running)",
       [](CommandLine& c, const std::string&) { return chooseFront(c, Front::Window); }},
      {Kind::Setting, "terminal", "", "play in this terminal (the default elsewhere)",
       [](CommandLine& c, const std::string&) { return chooseFront(c, Front::Terminal); }},
      {Kind::Setting, "headless", "", "run without a screen, for scripted runs and tests",
       [](CommandLine& c, const std::string&) { return chooseFront(c, Front::Headless); }},
      {Kind::Setting, "scale", "N",
       "(window) enlarge the picture N times (default 2, or 1 where\nthe desktop is too small for that)", readScale},
      {Kind::Setting, "square-pixels", "", "(window) show the 640 x 350 pixels square, not in the 4:3 shape",
       [](CommandLine& c, const std::string&) { return setFlag(&CommandLine::squarePixels, c); }},
      {Kind::Setting, "language", "LANG", "the language of the screens: {editions}", readLanguage},
      {Kind::Setting, "home", "",
       "play in the players' own folder ~/.local/share/tarvos-realm\n"
       "($XDG_DATA_HOME/tarvos-realm where that is set), with each\n"
       "installed world copied in that is not there yet; without\n"
       "--home the worlds and saves are in the current folder",
       [](CommandLine& c, const std::string&) { return setFlag(&CommandLine::home, c); }},
      {Kind::Setting, "seed", "N", "seed the random generator with N instead of the time of day", readSeed},
      {Kind::Setting, "computer", "SIDE", "let the computer play red, blue or both sides", readComputer},
      {Kind::Setting, "level", "LEVEL",
       "how well the computer plays: easy (a beginner's opponent),\nnormal (the default) or hard (it thinks longer)",
       readLevel},
      {Kind::Setting, "keys", "FILE", "(headless) the keys to type, as a terminal sends them",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::keysFile, c, v); }},
      {Kind::Setting, "dump-dir", "DIR", "(headless) write every screen the player would see into DIR",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::dumpDirectory, c, v); }},
      {Kind::Setting, "sound-log", "FILE", "(headless) write one line per tone and rest into FILE",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::soundLog, c, v); }},
      {Kind::Setting, "speed", "PACE",
       "normal, fast (a quarter of every wait of the war) or instant (no\nwaits but the key waits); Tab switches it while playing",
       readPace},
      {Kind::Setting, "record", "FILE", "write the seed and every key the game takes into FILE, a key\nscript that --headless --seed N --keys FILE plays again",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::recordFile, c, v); }},
      {Kind::Setting, "replay", "FILE", "(window, terminal) show the game recorded in FILE",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::replayFile, c, v); }},
      {Kind::Setting, "online", "URL",
       "play against a king on another machine through the server at URL:\n"
       "ws://HOST:PORT starts a war and shows its invitation code,\n"
       "ws://HOST:PORT/CODE joins it (or watches it with a watch code)",
       [](CommandLine& c, const std::string& v) { return keepText(&CommandLine::online, c, v); }},
      {Kind::Help, "help", "", "show this text and end", nullptr},
      {Kind::Version, "version", "", "show the version and end", nullptr},
  };
}

// Options that belong to one front end, refused with another.
std::string checkCombination(const CommandLine& commandLine) {
  using Front = CommandLine::Front;
  // These checks run after all of argv has been read, so the order in which options were typed
  // makes no difference. An empty text stands for an option not given.
  const bool headlessOnly =
      !commandLine.keysFile.empty() || !commandLine.dumpDirectory.empty() || !commandLine.soundLog.empty();
  // Front::Default is refused too: --keys needs --headless spelled out.
  if (headlessOnly && commandLine.front != Front::Headless) {
    return "--keys, --dump-dir and --sound-log belong to --headless";
  }
  if (!commandLine.replayFile.empty() && commandLine.front == Front::Headless) {
    return "--replay belongs to the window and the terminal; --keys plays a recording headless";
  }
  // A recording holds every key the game took, the computer's as well, so it plays again
  // without the computer; a war of the computer against itself answers its waits without
  // keys, so there would be nothing whole to record.
  if (!commandLine.replayFile.empty() && commandLine.computer != CommandLine::Computer::None) {
    return "--replay plays the computer's keys as recorded; leave out --computer";
  }
  // Only Both is refused; with the computer on one side, a person still types keys to record.
  if (!commandLine.recordFile.empty() && commandLine.computer == CommandLine::Computer::Both) {
    return "--record does not go with --computer both, whose waits answer themselves without keys";
  }
  // Online each machine has one king; the war is never a recording shown again.
  if (!commandLine.online.empty() && (commandLine.computer != CommandLine::Computer::None || !commandLine.replayFile.empty())) {
    return "--online does not go with --computer or --replay";
  }
  // readScale never stores 0, so any other value means --scale was given.
  const bool windowOnly = commandLine.scale != 0 || commandLine.squarePixels;
  // Front::Default passes here, unlike in the headless check, because the default may turn out to
  // be the window.
  if (windowOnly && (commandLine.front == Front::Terminal || commandLine.front == Front::Headless)) {
    return "--scale and --square-pixels belong to the window";
  }
  return "";
}

}  // namespace

// The single place where these names are spelled; computerNamed searches through it. None leaves
// the switch and shares the final return. The views point at string literals, so they stay valid
// for the whole run.
std::string_view computerName(CommandLine::Computer computer) {
  switch (computer) {
    case CommandLine::Computer::Red: return "red";
    case CommandLine::Computer::Blue: return "blue";
    case CommandLine::Computer::Both: return "both";
    case CommandLine::Computer::None: break;
  }
  return "none";
}

std::string_view levelName(ai::Level level) {
  switch (level) {
    case ai::Level::Easy: return "easy";
    case ai::Level::Hard: return "hard";
    case ai::Level::Normal: break;
  }
  return "normal";
}

// The inverse of levelName, found by trying each level. A new level must be added to this list as
// well as to the switch, or its name would not be recognised.
std::optional<ai::Level> levelNamed(std::string_view name) {
  for (const auto level : {ai::Level::Easy, ai::Level::Normal, ai::Level::Hard}) {
    if (levelName(level) == name) return level;
  }
  return std::nullopt;
}

// "none" gives Computer::None, which differs from the empty result for an unknown name;
// readComputer has to refuse both.
std::optional<CommandLine::Computer> computerNamed(std::string_view name) {
  for (const auto computer : {CommandLine::Computer::None, CommandLine::Computer::Red, CommandLine::Computer::Blue,
                              CommandLine::Computer::Both}) {
    if (computerName(computer) == name) return computer;
  }
  return std::nullopt;
}

// Built on the first call and then kept unchanged, so references to it, and the name pointers
// handed to getopt_long, stay valid.
const std::vector<CommandOption>& optionTable() {
  static const std::vector<CommandOption> table = makeOptionTable();
  return table;
}

std::string editionChoice(const CatalogLanguages& languages) {
  std::string choice = "de (German, the default)";
  // The last language is joined with "or", those before it with a comma: en and fr give ", en or
  // fr", en alone gives " or en", and an empty list leaves only German.
  for (size_t i = 0; i < languages.size(); ++i) choice += (i + 1 == languages.size() ? " or " : ", ") + languages[i];
  return choice;
}

std::string noCatalogReason(const std::string& language, const CatalogLanguages& languages) {
  std::string editions = "de";
  for (const std::string& other : languages) editions += ", " + other;
  return "there is no catalog for the language '" + language + "' (the editions there are: " + editions + ")";
}

std::string usageText(const CatalogLanguages& languages) {
  constexpr size_t kHelpColumn = 20;
  constexpr std::string_view kEditions = "{editions}";
  std::ostringstream text;
  text << "Usage: tarvos [OPTION]...\n\n";
  for (const CommandOption& option : optionTable()) {
    std::string head = "  --" + option.name + (option.argument.empty() ? "" : " " + option.argument);
    // Pads the option to the help column, with at least one space: "  --scale N" has 11 characters
    // and grows to 20, while a head of 20 would become 21 and push its first help line one to the
    // right.
    head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
    std::string help = option.help;
    // Only the copy is filled in, since the shared table must keep its placeholder for a call with
    // other languages. Just the first placeholder in a text is replaced.
    if (const size_t at = help.find(kEditions); at != std::string::npos) help.replace(at, kEditions.size(), editionChoice(languages));
    std::istringstream lines(help);
    std::string line;
    bool first = true;
    // A line break in the help text starts a new output line, indented by the column width so that
    // it lines up under the first.
    while (std::getline(lines, line)) {
      text << (first ? head : std::string(kHelpColumn, ' ')) << line << "\n";
      first = false;
    }
  }
  return text.str();
}

// Shared by every refusal of the parser, so that reason, usage and exit status stay together.
int refuseOption(std::ostream& err, const std::string& reason, const CatalogLanguages& languages) {
  err << "tarvos: " << reason << "\n" << usageText(languages);
  return exit_status::kBadOptions;
}

// Settings are applied as they are met, so a repeated option overwrites its earlier value, and
// commandLine may be partly filled when a status comes back. The first problem ends the reading:
// "--help --scale 99" prints the help, "--scale 99 --help" is refused.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& commandLine, std::ostream& out,
                                    std::ostream& err, const CatalogLanguages& languages) {
  const std::vector<CommandOption>& table = optionTable();
  std::vector<option> longOptions;
  for (size_t i = 0; i < table.size(); ++i) {
    const int hasValue = table[i].argument.empty() ? no_argument : required_argument;
    // The code is the row number plus one, which keeps 0 free to mean no option. Codes must also
    // stay below 58, the character ':', as that, '?' and 'h' have meanings of their own in the
    // loop; the table's 19 rows use 1 to 19.
    longOptions.push_back(option{table[i].name.c_str(), hasValue, nullptr, static_cast<int>(i) + 1});
  }
  // getopt_long finds the end of the array by this row of zeros.
  longOptions.push_back(option{nullptr, 0, nullptr, 0});

  auto refuse = [&](const std::string& reason) { return refuseOption(err, reason, languages); };

  // getopt_long keeps its place in globals; 0 starts it afresh, so the parser can run again.
  optind = 0;
  // Silences getopt's own messages, so that refusals reach err in one form.
  opterr = 0;
  int longIndex = 0;
  for (;;) {
    // The plus sign stops at the first word that is not an option instead of moving it to the end;
    // the h allows -h, which has no row in the table.
    const int found = getopt_long(argc, argv, "+h", longOptions.data(), &longIndex);
    if (found == -1) break;
    if (found == 'h') {
      out << usageText(languages);
      return exit_status::kNormal;
    }
    if (found == '?' || found == ':') {
      const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
      // A known option without its value, or one the table does not have.
      if (optopt > 0 && optopt <= static_cast<int>(table.size())) {
        return refuse("--" + table[optopt - 1].name + " needs a value");
      }
      return refuse("unknown option '" + given + "'");
    }
    const CommandOption& entry = table[found - 1];
    switch (entry.kind) {
      case CommandOption::Kind::Help:
        out << usageText(languages);
        return exit_status::kNormal;
      case CommandOption::Kind::Version:
        out << "tarvos " << TARVOS_VERSION << "\n";
        return exit_status::kNormal;
      case CommandOption::Kind::Setting: {
        // optarg is null for an option without a value, and a std::string must not be made from a
        // null pointer.
        const std::string reason = entry.apply(commandLine, optarg ? optarg : "");
        if (!reason.empty()) return refuse(reason);
        break;
      }
    }
  }
  // Reading also ends at a stray word: in "tarvos --window foo --home" it stops at foo, which is
  // refused here before --home is looked at.
  if (optind < argc) return refuse("unexpected argument '" + std::string(argv[optind]) + "'");
  if (const std::string reason = checkCombination(commandLine); !reason.empty()) return refuse(reason);
  // No status means that every option was taken and the combination holds, so the game may start.
  return std::nullopt;
}

}  // namespace tarvos
