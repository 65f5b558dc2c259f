// movement.h: the movement phase: every army's step 1, then every army's step 2, and so on,
// with forests, mountains, battles, cities and capitals on the way.
#pragma once

#include <optional>

#include "state/game.h"

namespace tarvos {

// Executes the steps of the round for all living armies of both sides. It stops at once
// when an army takes the enemy capital, and returns that victory.
std::optional<Victory> runMovementPhase(Game& game);

// One army's turn in the given step of the round (1 ..). Returns true when the army has
// taken the enemy capital and so won the war for its side.
bool runArmyTurn(Game& game, int side, int army, int step);

// The death notice of an army whose count has just been set to 0: takes it off the board
// and waits for a key.
void announceDeath(Game& game, int side, int army);

}  // namespace tarvos
