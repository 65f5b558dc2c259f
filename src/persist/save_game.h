// save_game.h: the save prompt after each round's statistics, the save file, giving up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// "Spielstand abspeichern ? (j/taste)  / %=aufgeben." and what follows from the answer.
// Returns when the players go on or have saved, or with the victory of the side they name
// when a king gives up.
std::optional<Victory> offerSave(Game& game);

// Writes the game to name + ".sps", replacing an old file only once the new one is
// complete. Returns why it could not be written, or "" when it was.
std::string writeSaveFile(Game& game, std::string_view name);

// Asks for a save's name as the save prompt does and writes the save file's bytes under it:
// the name, or nothing when the players pressed Esc or the file could not be written (they
// have been told why, and the screen waits for a key).
std::optional<std::string> saveWarUnderAName(Game& game, std::string_view saveFile);

// The save file of the game as it stands, as saving it now would write it; the game and
// its board stay untouched.
std::string saveAsItStands(const Game& game);

// "Sind Sie WIRKLICH SICHER !!?!? (j/n)": on "n" it returns nothing, on "j" the players
// name the winner and it returns that victory.
std::optional<Victory> giveUp(Game& game);

}  // namespace tarvos
