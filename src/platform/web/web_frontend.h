// web_frontend.h: the front end in a web page: the two screens on a canvas as the PC's
// colour monitor showed them, the keys of the page, the tones through Web Audio. While the
// game waits it gives the page back (Asyncify), so a waiting game takes no processor time.
#pragma once

#include <memory>

#include "platform/frontend.h"
#include "platform/palette.h"

namespace tarvos {

// font: the glyphs of the text cells; must outlive the front end.
std::unique_ptr<Frontend> createWebFrontend(Screens& screens, const Font& font);

}  // namespace tarvos
