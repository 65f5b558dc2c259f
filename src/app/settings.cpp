// settings.cpp: the players' settings file: where it lies, reading it line by line so that
// nothing in it can stop the game, and writing it whole.
#include "app/settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/cp437.h"
#include "platform/directory_files.h"

namespace tarvos {
namespace {

constexpr std::string_view kFileName = "settings";
// Far more than the few lines the game writes; a larger file is no settings file of ours.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The browser edition's C++ library reads and writes only whole numbers with from_chars and
// to_chars; its C library's numbers never depend on a locale, so these two serve there.
#if defined(__EMSCRIPTEN__)
bool readReal(std::string_view text, double& value) {
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size() && copy.find_first_of(" \t+") == std::string::npos;
}

// The shortest digits that read back as the same number, as to_chars gives them.
std::string realText(double value) {
  char number[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(number, sizeof number, "%.*g", digits, value);
    if (std::strtod(number, nullptr) == value) break;
  }
  return number;
}
#else
bool readReal(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::string realText(double value) {
  char number[32];
  const auto end = std::to_chars(number, number + sizeof number, value).ptr;
  return std::string(number, static_cast<size_t>(end - number));
}
#endif

std::optional<double> blinkDelayIn(std::string_view text) {
  double value = 0;
  // The game's own question takes no more than a second of delay and nothing below none.
  if (!readReal(text, value) || !std::isfinite(value) || value < 0 || value > 1) return std::nullopt;
  return value;
}

// A language is named by a few lower-case letters, as the catalogs' folders are.
bool isLanguageName(std::string_view text) {
  if (text.empty() || text.size() > 8) return false;
  for (const char c : text) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

static_assert(static_cast<int>(PlayerOptions::Level::Easy) == static_cast<int>(ai::Level::Easy) &&
              static_cast<int>(PlayerOptions::Level::Hard) == static_cast<int>(ai::Level::Hard));

}  // namespace

std::optional<std::filesystem::path> settingsFile(const char* xdgConfigHome, const char* home) {
  std::filesystem::path folder;
  if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
    folder = xdgConfigHome;
  } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
    folder = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return folder / "tarvos-realm" / kFileName;
}

Settings parseSettings(std::string_view text) {
  Settings settings;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::string_view entry = trimmed(line);
    const auto equals = entry.find('=');
    if (entry.empty() || entry.front() == '#' || equals == std::string_view::npos) continue;
    const std::string_view name = trimmed(entry.substr(0, equals));
    const std::string_view value = trimmed(entry.substr(equals + 1));
    if (name == "pace") {
      if (const auto pace = paceNamed(value)) settings.pace = pace;
    } else if (name == "opponent") {
      if (const auto opponent = computerNamed(value)) settings.opponent = opponent;
    } else if (name == "level") {
      if (const auto level = levelNamed(value)) settings.level = level;
    } else if (name == "language") {
      if (isLanguageName(value)) settings.language = std::string(value);
    } else if (name == "blink-delay") {
      if (const auto delay = blinkDelayIn(value)) settings.blinkDelay = delay;
    }
  }
  return settings;
}

std::string settingsText(const Settings& settings) {
  std::ostringstream text;
  text << "# Tarvos-Realm: the players' settings, as chosen with F2 in the game\n";
  if (settings.pace) text << "pace = " << paceOption(*settings.pace) << "\n";
  if (settings.opponent) text << "opponent = " << computerName(*settings.opponent) << "\n";
  if (settings.level) text << "level = " << levelName(*settings.level) << "\n";
  if (settings.language) text << "language = " << *settings.language << "\n";
  if (settings.blinkDelay) text << "blink-delay = " << realText(*settings.blinkDelay) << "\n";
  return text.str();
}

Settings readSettings(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > kLargestFile ||
      error) {
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  return parseSettings(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string writeSettings(const std::filesystem::path& file, const Settings& settings) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  // The game's own way of writing a file: a temporary beside it, renamed over it once whole.
  DirectoryFiles folder(file.parent_path().string());
  const std::string failure = folder.write(fromUtf8(file.filename().string()), settingsText(settings));
  return failure.empty() ? "" : toUtf8(failure);
}

PlayerOptions playerOptionsOf(const CommandLine& commandLine, const Settings& settings) {
  using Computer = CommandLine::Computer;
  using Opponent = PlayerOptions::Opponent;
  PlayerOptions options;
  switch (commandLine.computer) {
    case Computer::Red: options.opponent = Opponent::ComputerRed; break;
    case Computer::Blue: options.opponent = Opponent::ComputerBlue; break;
    case Computer::Both: options.opponent = Opponent::ComputerBoth; break;
    case Computer::None: options.opponent = Opponent::TwoPeople; break;
  }
  options.level = static_cast<PlayerOptions::Level>(commandLine.level);
  options.language = commandLine.language;
  options.blinkDelay = settings.blinkDelay;
  return options;
}

bool SettingsKeeper::remember(const PlayerOptions& chosen, Pace pace) {
  using Computer = CommandLine::Computer;
  if (pace != pace_) settings_.pace = pace;
  if (chosen.opponent != shown_.opponent) {
    constexpr Computer kComputers[] = {Computer::None, Computer::Red, Computer::Blue, Computer::Both};
    settings_.opponent = kComputers[static_cast<size_t>(chosen.opponent)];
  }
  if (chosen.level != shown_.level) settings_.level = static_cast<ai::Level>(chosen.level);
  if (chosen.language != shown_.language) settings_.language = chosen.language;
  if (chosen.blinkDelay != shown_.blinkDelay) settings_.blinkDelay = chosen.blinkDelay;
  shown_ = chosen;
  pace_ = pace;
  return file_ && writeSettings(*file_, settings_).empty();
}

void applySettings(const Settings& settings, CommandLine& commandLine) {
  if (settings.pace) commandLine.pace = *settings.pace;
  if (settings.opponent) commandLine.computer = *settings.opponent;
  if (settings.level) commandLine.level = *settings.level;
  if (settings.language) commandLine.language = *settings.language;
}

}  // namespace tarvos
