// online_war.h: an online war from its start: the host chooses the world, the blink delay
// and his colour and the server gets them; the other machine takes them from the server.
#pragma once

#include <functional>

#include "remote/remote_kings.h"
#include "state/game.h"

namespace tarvos::remote {

// Told the codes of a new war once the server gave them, beside the game's own screen.
using TellCodes = std::function<void(const RemoteKings& kings)>;
// A run without a screen tells them on stderr, as the lines "invitation: CODE" and "watch: CODE".
void tellCodesOnStderr(const RemoteKings& kings);

// Plays the war of the kings' connection; ends the program as a war at one keyboard does.
// seed: the host's seed for a new war; tellCodes: may be empty.
[[noreturn]] void playOnlineWar(Game& game, RemoteKings& kings, uint64_t seed, const TellCodes& tellCodes);

}  // namespace tarvos::remote
