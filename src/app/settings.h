// settings.h: the players' settings, remembered from one start to the next in a small text
// file of "name = value" lines; the command line wins over them for its run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "pace/pace.h"
#include "state/player_options.h"

namespace tarvos {

// What the players chose in the game's options. An item they never chose stays empty and
// leaves the game as it starts without settings.
struct Settings {
  std::optional<Pace> pace = {};
  std::optional<CommandLine::Computer> opponent = {};  // None: two people at the keyboard
  std::optional<ai::Level> level = {};
  std::optional<std::string> language = {};  // "de" or the name of a catalog
  std::optional<double> blinkDelay = {};     // the answer an empty entry of the delay gives
  friend bool operator==(const Settings&, const Settings&) = default;
};

// $XDG_CONFIG_HOME/tarvos-realm/settings, or $HOME/.config/tarvos-realm/settings where
// XDG_CONFIG_HOME is unset, empty or not absolute. Nothing when neither gives an absolute
// folder. Takes the two variables' values (null when unset).
std::optional<std::filesystem::path> settingsFile(const char* xdgConfigHome, const char* home);

// Reads the lines it knows; a line it does not understand, or a value out of range, is
// passed over, so that a damaged file loses only what is damaged.
Settings parseSettings(std::string_view text);
// The file's text for these settings, which parseSettings reads back as they are.
std::string settingsText(const Settings& settings);

// The settings in the file; none where it is missing, unreadable or no settings file at all.
Settings readSettings(const std::filesystem::path& file);
// Writes the file whole or leaves the old one (its folder made where missing); returns ""
// or why it could not be written.
std::string writeSettings(const std::filesystem::path& file, const Settings& settings);

// The settings as the start of a command line, which the options given then overwrite.
void applySettings(const Settings& settings, CommandLine& commandLine);

// What the options (F2) show at the start: this run's choices, from the command line and the
// settings.
PlayerOptions playerOptionsOf(const CommandLine& commandLine, const Settings& settings);

// Keeps in the settings file what the players change in the options, item by item: what the
// command line chose for this run alone stays out of the file unless it is changed.
class SettingsKeeper {
 public:
  // file: none where this run keeps no settings.
  SettingsKeeper(std::optional<std::filesystem::path> file, Settings settings, PlayerOptions shown, Pace pace)
      : file_(std::move(file)), settings_(std::move(settings)), shown_(std::move(shown)), pace_(pace) {}
  // False where the file could not be written.
  bool remember(const PlayerOptions& chosen, Pace pace);
  const Settings& settings() const { return settings_; }

 private:
  std::optional<std::filesystem::path> file_;
  Settings settings_;
  PlayerOptions shown_;
  Pace pace_;
};

}  // namespace tarvos
