// autosave.h: a war ended from outside (the window closed, Ctrl+C, a signal) kept in a save
// file of its own, which never replaces the war of another game.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace tarvos {

// The names wars ended from outside are kept under, in the order they are taken:
// "autosave", "autosav2" ... "autosav9", "autosa10" ... "autosa99", each short enough to
// be typed at the load screen. Number 1 is "autosave".
inline constexpr int kAutosaveNames = 99;
std::string autosaveName(int number);
// Whether a save's name (without ".sps") is one of those, in any case.
bool isAutosaveName(std::string_view name);

// Where a war ended from outside went, and what was refused on the way.
struct KeptWar {
  struct Refusal {
    std::string file;    // as the players know it: a name of the game's folder or a whole path
    std::string reason;  // in the game's words, code page 437
  };
  bool hadWar = false;  // the program was in the rounds of a war
  std::string keptIn;   // the file that holds it now; empty when it was lost
  std::vector<Refusal> refusals;
};

// The players' own folder, where a war goes that the game's folder does not take.
struct FallbackFolder {
  // Opens the folder, made only when a war goes there; null where it cannot be made.
  std::function<Files*()> open;
  std::string path;  // shown with the file's name; code page 437
};

// Writes the war as it stood at the last save prompt, if the program is in the rounds of
// a war: a war loaded from an autosave goes back into it, any other into the first
// autosave name that no file of the folder has; where the folder refuses it, into the
// fallback folder. The old file of a refused write stays as it was.
KeptWar writeAutosave(Game& game, FallbackFolder fallback = {});

// What became of the war, in the game's edition and code page 437, one line each: every
// refusal with its reason, then where the war is kept or that it is lost.
std::vector<std::string> keptWarReport(const Game& game, const KeptWar& kept);

// The report in the message area of the board, light red for the refusals.
void showKeptWar(Game& game, const KeptWar& kept);

// What the program does with a war ended from outside: keeps it (with playersFolder, a
// folder of the machine, as the fallback where it is not the game's folder), shows on the
// board what became of it and returns the same for stderr.
struct WarEndReport {
  std::string message;     // UTF-8, a line each; "" without a war
  bool worthShowing = false;  // something was refused: the players should see it on the board
};
WarEndReport keepWarEndedFromOutside(Game& game, const std::optional<std::filesystem::path>& playersFolder);

}  // namespace tarvos
