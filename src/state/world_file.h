// world_file.h: the world file ("name.tvr"): the 52 armies, the 18 story lines and the
// landscape, 1466 lines of items. The army and terrain sections are shared with save files.
#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"
#include "state/items.h"

namespace tarvos {

inline constexpr int kWorldFileLines = 1466;

void writeArmySection(ItemWriter& out, const GameState& state);
void writeTerrainSection(ItemWriter& out, const GameState& state);
// Each returns false on the first item that is missing or cannot be held; reader.error() says why.
bool readArmySection(ItemReader& in, GameState& state);
bool readTerrainSection(ItemReader& in, GameState& state);

// The whole world file of a state.
std::string encodeWorld(const GameState& state);

// Reads a world file into the armies, story and landscape of state. The state is changed
// only when the whole file was read; otherwise it is left as it was and the reason, in the
// game's words (in the given edition), is returned. An empty result means success.
std::string decodeWorld(std::string_view data, GameState& state, Language language = {});

}  // namespace tarvos
