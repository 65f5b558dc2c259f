// victory.cpp: the victory screen (still to be built).
#include "presentation/victory.h"

#include "platform/program_end.h"

namespace tarvos {

void showVictoryAndAnalysis(Game&, int) { throw ProgramEnd{}; }

}  // namespace tarvos
