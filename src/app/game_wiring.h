// game_wiring.h: a game wired from the options, alike in every edition of the program (the
// desktop's and the browser's): the players' language, the computer's kings and any others,
// the pace, a recording shown and one made, the title and the players' options (F2).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/settings.h"
#include "language/mo_catalog.h"
#include "pace/key_pipeline.h"
#include "platform/frontend.h"
#include "state/chance.h"
#include "state/game.h"

namespace tarvos {

// The catalog of a language other than German, or nothing with the reason in error.
using CatalogOpener = std::function<std::optional<MoCatalog>(const std::string& language, std::string& error)>;

// What an edition gives the game it wires.
struct Edition {
  Screens& screens;
  Frontend& frontend;
  Files& files;
  // How fast the computer types: a watcher follows it; a scripted run needs no waiting.
  ComputerSeats::Timing computerTiming;
  // The players' catalog, opened before the front end took the screen; none is German. It
  // stays the edition's: a language chosen in the options replaces it there.
  std::optional<MoCatalog>& catalog;
  CatalogOpener openCatalog;
  // The languages that have a catalog, German apart.
  std::vector<std::string> languages;
  // The keys of a recording to show (empty: none), each screen standing this long.
  std::string replayScript;
  double replaySecondsPerKey = 0.5;
  // Takes every key the game takes, for a recording; none without one.
  std::function<void(const Key&)> record;
  // Seats the kings of another machine, after the computer's and before a recording.
  std::function<void(Game&)> seatOtherKings;
  // Told of the language the players switched to, with its catalog (none: German).
  std::function<void(const std::string& language, const Translations* catalog)> languageSwitched;
};

class WiredGame {
 public:
  // `settings` are those the run read: the options (F2) start from them; a run with none
  // gives Settings{}.
  WiredGame(const CommandLine& options, const Settings& settings, uint64_t seed, Edition edition);
  WiredGame(const WiredGame&) = delete;
  WiredGame& operator=(const WiredGame&) = delete;

  Game& game() { return game_; }
  // The catalog the players read now; nothing for German.
  const Translations* words() const { return edition_.catalog ? &*edition_.catalog : nullptr; }

 private:
  bool switchLanguage(const std::string& language);
  void showTitle();

  Edition edition_;
  SeededRandom random_;
  Game game_;
  ComputerKings computer_;
  std::optional<ReplaySource> replay_;
};

// The seed of the war: the one given, else the recording's, else the time of day's.
uint64_t seedOfWar(const CommandLine& options, std::optional<uint64_t> recordedSeed);

}  // namespace tarvos
