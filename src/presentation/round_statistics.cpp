// round_statistics.cpp: round statistics (still to be built).
#include "presentation/round_statistics.h"

namespace tarvos {

void recordRoundStatistics(Game&) {}

}  // namespace tarvos
