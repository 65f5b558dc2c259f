// round_statistics.h: the history of the war, one record per side and round up to round 56.
#pragma once

#include "state/game.h"

namespace tarvos {

// Brings currentMen and deadMen up to date and records the round's cities, men and average
// motivation; from round 57 on it announces the round number instead.
void recordRoundStatistics(Game& game);

}  // namespace tarvos
