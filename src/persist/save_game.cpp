// save_game.cpp: saving (still to be built).
#include "persist/save_game.h"

namespace tarvos {

void offerSave(Game&) {}

}  // namespace tarvos
