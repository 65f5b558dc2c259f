// main.cpp: picks the front end from the command line, runs the program, and makes sure
// the screen is restored on every way out.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "flow/program.h"
#include "platform/directory_files.h"
#include "platform/font.h"
#include "platform/headless/headless.h"
#include "platform/program_end.h"
#include "platform/terminal/terminal.h"
#include "state/chance.h"
#include "state/game.h"
#if TARVOS_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace {

using namespace tarvos;

constexpr const char* kUsage =
    "usage: tarvos [--window | --terminal | --headless] [--scale N] [--square-pixels]\n"
    "              [--seed N] [--keys FILE] [--dump-dir DIR] [--sound-log FILE]\n"
    "              [--help] [--version]\n"
    "\n"
    "  --window          play in a window (the default where a desktop is running)\n"
    "  --terminal        play in this terminal (the default elsewhere)\n"
    "  --headless        run without a screen, for scripted runs and tests\n"
    "  --scale N         (window) enlarge the picture N times (default 2, or 1 where\n"
    "                    the desktop is too small for that)\n"
    "  --square-pixels   (window) show the 640 x 350 pixels square, not in the 4:3 shape\n"
    "  --seed N          seed the random generator with N instead of the time of day\n"
    "  --keys FILE       (headless) the keys to type, as a terminal sends them\n"
    "  --dump-dir DIR    (headless) write every screen the player would see into DIR\n"
    "  --sound-log FILE  (headless) write one line per tone and rest into FILE\n";

struct Options {
  enum class Front { Default, Window, Terminal, Headless } front = Front::Default;
  int scale = 0;
  bool squarePixels = false;
  std::optional<uint64_t> seed;
  std::string keysFile;
  std::string dumpDirectory;
  std::string soundLog;
};

int badOption(const std::string& message) {
  std::cerr << "tarvos: " << message << "\n" << kUsage;
  return exit_status::kBadOptions;
}

// Parses the command line; returns an exit status when the program should stop at once.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      (void)name;
      return std::string(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return exit_status::kNormal;
    } else if (arg == "--version") {
      std::cout << "tarvos " << TARVOS_VERSION << "\n";
      return exit_status::kNormal;
    } else if (arg == "--window") {
      options.front = Options::Front::Window;
    } else if (arg == "--square-pixels") {
      options.squarePixels = true;
    } else if (arg == "--scale") {
      const auto text = value("--scale");
      char* end = nullptr;
      if (!text || text->empty()) return badOption("--scale needs a number");
      const long scale = std::strtol(text->c_str(), &end, 10);
      if (*end != '\0' || scale < 1 || scale > 16) return badOption("--scale needs a whole number from 1 to 16");
      options.scale = static_cast<int>(scale);
    } else if (arg == "--terminal") {
      options.front = Options::Front::Terminal;
    } else if (arg == "--headless") {
      options.front = Options::Front::Headless;
    } else if (arg == "--seed") {
      const auto text = value("--seed");
      char* end = nullptr;
      if (!text || text->empty()) return badOption("--seed needs a number");
      // Digits only: strtoull would take "-1" as the largest seed and clamp what is too big,
      // so that different seeds would give the same game.
      const bool digits = text->find_first_not_of("0123456789") == std::string::npos;
      errno = 0;
      const unsigned long long seed = digits ? std::strtoull(text->c_str(), &end, 10) : 0;
      if (!digits || *end != '\0' || errno == ERANGE) {
        return badOption("--seed needs a whole number from 0 to 18446744073709551615, not '" + *text + "'");
      }
      options.seed = seed;
    } else if (arg == "--keys" || arg == "--dump-dir" || arg == "--sound-log") {
      const auto text = value(arg.c_str());
      if (!text) return badOption(arg + " needs a value");
      if (arg == "--keys") options.keysFile = *text;
      else if (arg == "--dump-dir") options.dumpDirectory = *text;
      else options.soundLog = *text;
    } else {
      return badOption("unknown option '" + arg + "'");
    }
  }
  const bool headlessOnly = !options.keysFile.empty() || !options.dumpDirectory.empty() || !options.soundLog.empty();
  if (headlessOnly && options.front != Options::Front::Headless) {
    return badOption("--keys, --dump-dir and --sound-log belong to --headless");
  }
  const bool windowOnly = options.scale != 0 || options.squarePixels;
  if (windowOnly && (options.front == Options::Front::Terminal || options.front == Options::Front::Headless)) {
    return badOption("--scale and --square-pixels belong to the window");
  }
  return std::nullopt;
}

uint64_t timeOfDaySeed() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) ^
         static_cast<uint64_t>(now) * 0x9E3779B97F4A7C15ull;
}

// Plays with the front end the options ask for; the screen is given back before it returns.
int run(const Options& options) {
  Screens screens;
  std::unique_ptr<Frontend> frontend;
  std::string fontError;
  const std::unique_ptr<PcFont> font = PcFont::loadInstalled(fontError);
  if (options.front == Options::Front::Headless) {
    HeadlessFrontend::Options headless;
    std::error_code ignored;
    if (!options.keysFile.empty()) {
      // A folder opens like a file and reads as nothing: the run would play no keys at all.
      std::ifstream file(options.keysFile, std::ios::binary);
      if (!file || std::filesystem::is_directory(options.keysFile, ignored)) {
        return badOption("cannot read the key script '" + options.keysFile + "'");
      }
      std::stringstream bytes;
      bytes << file.rdbuf();
      headless.script = parseKeyScript(bytes.str());
    }
    // Screens and sounds that cannot be written would be lost without a word.
    if (!options.dumpDirectory.empty() && !std::filesystem::is_directory(options.dumpDirectory, ignored)) {
      return badOption("--dump-dir needs an existing folder, not '" + options.dumpDirectory + "'");
    }
    headless.dumpDirectory = options.dumpDirectory;
    headless.soundLogPath = options.soundLog;
    // Without the PC font the pictures show every character as a solid cell.
    headless.font = font.get();
    auto headlessFrontend = std::make_unique<HeadlessFrontend>(screens, std::move(headless));
    if (!options.soundLog.empty() && !headlessFrontend->soundLogOpen()) {
      return badOption("cannot write the sound log '" + options.soundLog + "'");
    }
    frontend = std::move(headlessFrontend);
  } else {
    std::string error;
#if TARVOS_HAVE_WINDOW
    const bool tryWindow = options.front == Options::Front::Window ||
                           (options.front == Options::Front::Default && windowDisplayAvailable());
    if (tryWindow) {
      if (font) {
        frontend = createWindowFrontend(screens, WindowOptions{options.scale, options.squarePixels, font.get()}, error);
      } else {
        error = fontError;
      }
      if (!frontend && options.front == Options::Front::Window) {
        std::cerr << "tarvos: " << error << "\n";
        return exit_status::kError;
      }
    }
#else
    if (options.front == Options::Front::Window) {
      std::cerr << "tarvos: this tarvos was built without the window (SDL2)\n";
      return exit_status::kError;
    }
#endif
    // Where no window opens, the game plays in the terminal.
    if (!frontend) frontend = createTerminalFrontend(screens, error);
    if (!frontend) {
      std::cerr << "tarvos: " << error << "\n";
      return exit_status::kError;
    }
  }

  DirectoryFiles files;
  SeededRandom random(options.seed.value_or(timeOfDaySeed()));
  Game game(Platform{screens, *frontend, *frontend, *frontend, files}, random);

  int status = exit_status::kNormal;
  std::string message;
  try {
    runProgram(game);
  } catch (const ProgramEnd& end) {
    status = end.status;
    message = end.message;
  } catch (const std::exception& error) {
    status = exit_status::kError;
    message = std::string("tarvos: ") + error.what();
  } catch (...) {
    status = exit_status::kError;
    message = "tarvos: the program stopped on an unknown error";
  }
  frontend->shutdown();
  if (!message.empty()) std::cerr << message << "\n";
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const auto status = parseOptions(argc, argv, options)) return *status;
  // An error while a front end starts still unwinds, so the front end gives the screen back.
  try {
    return run(options);
  } catch (const std::exception& error) {
    std::cerr << "tarvos: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "tarvos: the program stopped on an unknown error\n";
  }
  return exit_status::kError;
}
