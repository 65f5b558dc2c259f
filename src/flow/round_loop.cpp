// round_loop.cpp: the round loop (still to be built).
#include "flow/round_loop.h"

#include "platform/program_end.h"

namespace tarvos {

void runRound(Game&) {}

void runRounds(Game&) { throw ProgramEnd{}; }

}  // namespace tarvos
