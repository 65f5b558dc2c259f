// title_screens.cpp: start-up screens (still to be drawn).
#include "presentation/title_screens.h"

namespace tarvos {

void showTitlePicture(Game&) {}
void showIntroScreen(Game&) {}
void showNoticeScreen(Game&) {}

}  // namespace tarvos
