// round_loop.h: the rounds of a game: year, orders, movement, again and again.
#pragma once

#include <optional>

#include "state/game.h"

namespace tarvos {

// One round: year header, orders reset, round counted, statistics, save prompt, the red
// and then the blue king's orders, the movement phase. Returns the victory that ended the
// war in it, if any.
std::optional<Victory> runRound(Game& game);

// Runs rounds until the war is won, and shows the victory (which ends the program).
[[noreturn]] void runRounds(Game& game);

// The end of the war: the figures of a round cut short by the fall of a capital are taken
// again as it ended; then the victory screen and the analysis end the program.
[[noreturn]] void endWar(Game& game, const Victory& victory);

}  // namespace tarvos
