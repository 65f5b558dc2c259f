// home_folder.cpp: finding, creating and filling the players' folder.
#include "desktop/home_folder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include "platform/directory_files.h"

namespace tarvos {
namespace fs = std::filesystem;

namespace {

bool absoluteValue(const char* value) { return value != nullptr && value[0] == '/'; }

std::vector<std::string> namesIn(const fs::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    names.push_back(entry->path().filename().string());
  }
  return names;
}

// Copies through a temporary name, so that an interrupted copy never leaves half a world
// that would then count as the players' own and never be replaced.
std::string copyWorld(const fs::path& from, const fs::path& folder) {
  const fs::path target = folder / from.filename();
  const fs::path partial = folder / ("." + from.filename().string() + ".part");
  std::error_code error;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, target, error);
  if (error) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return "cannot copy " + from.string() + " into " + folder.string() + ": " + error.message();
  }
  return {};
}

// The system's words for a folder that cannot be made through a symbolic link pointing
// nowhere ("File exists") mislead; this names the link instead, or is "".
std::string danglingLinkOnTheWay(const fs::path& folder) {
  for (fs::path step = folder; !step.empty() && step != step.root_path(); step = step.parent_path()) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(step, error)) && !fs::exists(step, error)) {
      return step.string() + " is a symbolic link to " + fs::read_symlink(step, error).string() +
             ", which does not exist";
    }
  }
  return {};
}

// Why a name of the players' folder that a shipped world has is no world the game could
// load, or "" where it is one (a file, or a link to one).
std::string whyNoWorld(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_regular_file(status)) return {};
  if (fs::is_symlink(fs::symlink_status(path, error)) && !fs::exists(status)) return "a symbolic link to nothing";
  if (fs::is_directory(status)) return "a folder";
  return "something that is no file";
}

}  // namespace

std::optional<fs::path> playersHomeFolder(const char* xdgDataHome, const char* home) {
  if (absoluteValue(xdgDataHome)) return fs::path(xdgDataHome) / "tarvos-realm";
  if (absoluteValue(home)) return fs::path(home) / ".local" / "share" / "tarvos-realm";
  return std::nullopt;
}

// TARVOS_WORLDS_FROM_PROGRAM, the way from the installed program to its worlds, comes from
// the install rules.
fs::path installedWorldsFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / TARVOS_WORLDS_FROM_PROGRAM).lexically_normal();
}

std::string preparePlayersHome(const fs::path& folder, const fs::path& installedWorlds,
                               std::vector<std::string>* notices) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    if (const std::string dangling = danglingLinkOnTheWay(folder); !dangling.empty()) {
      return "cannot create the folder " + folder.string() + ": " + dangling;
    }
    return "cannot create the folder " + folder.string() + (error ? ": " + error.message() : "");
  }
  const std::vector<std::string> present = namesIn(folder, error);
  if (error) return "cannot read the folder " + folder.string() + ": " + error.message();

  std::error_code missing;
  const std::vector<std::string> shipped = namesIn(installedWorlds, missing);
  for (const std::string& name : shipped) {
    const fs::path world = installedWorlds / name;
    if (fs::path(name).extension() != ".tvr" || !fs::is_regular_file(world, missing)) continue;
    const auto own = std::find_if(present.begin(), present.end(), [&](const std::string& own) { return sameFileName(own, name); });
    if (own != present.end()) {
      // Whatever has the world's name is the players' and stays; but a world that is missing
      // for that is said.
      if (const std::string why = whyNoWorld(folder / *own); !why.empty() && notices) {
        notices->push_back("the world " + name + " is not copied into " + folder.string() + ": " + why + " has its name");
      }
      continue;
    }
    if (std::string copied = copyWorld(world, folder); !copied.empty()) return copied;
  }
  return {};
}

std::string enterPlayersHome() {
  const auto folder = playersHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) return "--home needs HOME or XDG_DATA_HOME set to an absolute folder";
  std::vector<std::string> notices;
  if (std::string error = preparePlayersHome(*folder, installedWorldsFolder(), &notices); !error.empty()) return error;
  for (const std::string& notice : notices) std::cerr << "tarvos: " << notice << "\n";
  std::error_code error;
  fs::current_path(*folder, error);
  if (error) return "cannot enter the folder " + folder->string() + ": " + error.message();
  return {};
}

}  // namespace tarvos
