// home_folder.cpp: finding, creating and filling the players' folder.
#include "desktop/home_folder.h"

#include <cstdlib>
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

std::string preparePlayersHome(const fs::path& folder, const fs::path& installedWorlds) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error)) {
    return "cannot create the folder " + folder.string() + (error ? ": " + error.message() : "");
  }
  const std::vector<std::string> present = namesIn(folder, error);
  if (error) return "cannot read the folder " + folder.string() + ": " + error.message();

  std::error_code missing;
  const std::vector<std::string> shipped = namesIn(installedWorlds, missing);
  for (const std::string& name : shipped) {
    const fs::path world = installedWorlds / name;
    if (fs::path(name).extension() != ".tvr" || !fs::is_regular_file(world, missing)) continue;
    bool there = false;
    for (const std::string& own : present) there = there || sameFileName(own, name);
    if (there) continue;
    if (std::string copied = copyWorld(world, folder); !copied.empty()) return copied;
  }
  return {};
}

std::string enterPlayersHome() {
  const auto folder = playersHomeFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) return "--home needs HOME or XDG_DATA_HOME set to an absolute folder";
  if (std::string error = preparePlayersHome(*folder, installedWorldsFolder()); !error.empty()) return error;
  std::error_code error;
  fs::current_path(*folder, error);
  if (error) return "cannot enter the folder " + folder->string() + ": " + error.message();
  return {};
}

}  // namespace tarvos
