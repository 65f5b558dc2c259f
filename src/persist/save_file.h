// save_file.h: the save file ("name.sps"): names, blink delay and round, the armies, the
// landscape as it stands on the board, the counters and the history of the war; 1563 lines.
#pragma once

#include <string>
#include <string_view>

#include "language/language.h"
#include "state/game_state.h"

namespace tarvos {

inline constexpr int kSaveFileLines = 1563;
inline constexpr const char* kSaveExtension = "sps";

// The whole save file of a state.
std::string encodeSave(const GameState& state);

// Reads a save file into state. The state is changed only when the whole file was read and
// every value fits where it goes; otherwise it is left as it was and the reason, in the
// game's words (in the given edition), is returned. An empty result means success.
std::string decodeSave(std::string_view data, GameState& state, Language language = {});

}  // namespace tarvos
