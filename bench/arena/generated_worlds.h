// generated_worlds.h: random worlds for the arena, made like first.tvr: the same kinds and
// amounts of terrain in new places, and its armies at random places on their own half.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace tarvos::arena {

// A world like `model` (armies, story and the amounts of every terrain), drawn from `seed`.
GameState generateWorld(const GameState& model, uint64_t seed);

}  // namespace tarvos::arena
