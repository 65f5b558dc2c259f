// save_game.h: the save prompt after each round's statistics, the save file, giving up.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// "Spielstand abspeichern ? (j/taste)  / %=aufgeben." and what follows from the answer.
void offerSave(Game& game);

}  // namespace tarvos
