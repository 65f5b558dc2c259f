// kings_names.cpp: the kings' names (still to be built).
#include "presentation/kings_names.h"

namespace tarvos {

void enterKingNames(Game&) {}

}  // namespace tarvos
