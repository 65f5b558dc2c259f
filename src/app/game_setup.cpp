// game_setup.cpp: the seed from the time of day, the title bar and the computer's kings.
#include "app/game_setup.h"

#include <ctime>

namespace tarvos {

uint64_t timeOfDaySeed() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) ^
         static_cast<uint64_t>(now) * 0x9E3779B97F4A7C15ull;
}

std::string titleOf(Pace pace, bool replaying, const Translations* catalog) {
  // Beside the pace, the key that explains the rest: the old screens say nothing of it.
  return "Tarvos-Realm — " + inCatalog(catalog, paceWord(pace)) + (replaying ? inCatalog(catalog, N_(" — Wiedergabe")) : "") +
         " — " + inCatalog(catalog, N_("F1 Hilfe"));
}

ComputerKings::ComputerKings(const CommandLine& options, uint64_t gameSeed, ComputerSeats::Timing timing)
    : red_(computerSeed(gameSeed, kRed), options.level),
      blue_(computerSeed(gameSeed, kBlue), options.level),
      commanders_{options.computer == CommandLine::Computer::Red || options.computer == CommandLine::Computer::Both
                      ? &red_
                      : nullptr,
                  options.computer == CommandLine::Computer::Blue || options.computer == CommandLine::Computer::Both
                      ? &blue_
                      : nullptr},
      timing_(timing) {}

void ComputerKings::seat(Game& game) {
  if (commanders_[0] != nullptr || commanders_[1] != nullptr) seats_.emplace(game, commanders_, timing_);
}

}  // namespace tarvos
