// game_setup.cpp: the seed from the time of day and the title bar.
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

std::string titleOf(const PaceLayer& pace) {
  return "Tarvos-Realm — " + std::string(paceWord(pace.pace())) + (pace.replaying() ? " — Wiedergabe" : "");
}

}  // namespace tarvos
