// game_setup.h: what every edition of the program (desktop and browser) does alike with the
// options before and around the game.
#pragma once

#include <cstdint>
#include <string>

#include "pace/pace.h"

namespace tarvos {

// The seed of a game for which none was given: the time of day, as the old game took it,
// mixed with the date so that two days do not play alike.
uint64_t timeOfDaySeed();

// The title bar says how fast the war goes, and whether a recording is shown.
std::string titleOf(const PaceLayer& pace);

}  // namespace tarvos
