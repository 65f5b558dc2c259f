// movement.h: the movement phase: every army's step 1, then every army's step 2, and so on,
// with forests, mountains, battles, cities and capitals on the way.
#pragma once

#include "state/game.h"

namespace tarvos {

// Executes the steps of the round for all living armies of both sides.
void runMovementPhase(Game& game);

// One army's turn in the current step (game.move.currentStep).
void runArmyTurn(Game& game, int side, int army);

// The death notice of an army whose count has just been set to 0: takes it off the board
// and waits for a key.
void announceDeath(Game& game, int side, int army);

}  // namespace tarvos
