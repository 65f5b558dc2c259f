// home_folder.h: the players' own folder for worlds and saves, where an installed game
// plays when started with --home.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvos {

// $XDG_DATA_HOME/tarvos-realm, or $HOME/.local/share/tarvos-realm where XDG_DATA_HOME is
// unset, empty or not an absolute path (the desktop's rule for that variable). Nothing when
// neither gives an absolute folder. Takes the two variables' values (null when unset).
std::optional<std::filesystem::path> playersHomeFolder(const char* xdgDataHome, const char* home);

// The shipped worlds of an installed game, found from where the program itself lies, so
// that a game installed under any prefix finds its own.
std::filesystem::path installedWorldsFolder();

// Creates the folder where it is missing and copies in each world of installedWorlds that
// is not there yet. A world or save of the players is never replaced, also not one that
// differs from a shipped world only in the case of its name, since the game matches names
// without regard to case. A missing installedWorlds copies nothing. Returns "" or the reason
// the folder cannot be used; a world that cannot be copied in because something else has its
// name (a folder, a link to nothing) is said in notices.
std::string preparePlayersHome(const std::filesystem::path& folder, const std::filesystem::path& installedWorlds,
                               std::vector<std::string>* notices = nullptr);

// The folder from XDG_DATA_HOME and HOME, prepared with the installed worlds and made the
// current folder, where the game keeps its files; the notices go to stderr. Returns "" or why
// it cannot be used.
std::string enterPlayersHome();

}  // namespace tarvos
