// title_screens.h: the screens shown once at start-up: the title picture, the intro and
// the notice.
#pragma once

#include "state/game.h"

namespace tarvos {

void showTitlePicture(Game& game);
void showIntroScreen(Game& game);
void showNoticeScreen(Game& game);

}  // namespace tarvos
