// game_start.cpp: starting a game (still to be built).
#include "flow/game_start.h"

#include "platform/program_end.h"

namespace tarvos {

void startGame(Game& game) { game.text().clear(); }

void playOnGameScreen(Game&) { throw ProgramEnd{}; }

}  // namespace tarvos
