// cities.cpp: cities and capitals (still to be built).
#include "battle/cities.h"

namespace tarvos {

void enterCity(Game&) {}
void enterCapital(Game&) {}

}  // namespace tarvos
