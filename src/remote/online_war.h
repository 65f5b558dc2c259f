// online_war.h: an online war from its start: the host chooses the world, the blink delay
// and his colour and the server gets them; the other machine takes them from the server.
#pragma once

#include "remote/remote_kings.h"
#include "state/game.h"

namespace tarvos::remote {

// Plays the war of the kings' connection; ends the program as a war at one keyboard does.
// seed: the host's seed for a new war; codesOnStderr: a run without a screen tells the codes
// on stderr, as the lines "invitation: CODE" and "watch: CODE".
[[noreturn]] void playOnlineWar(Game& game, RemoteKings& kings, uint64_t seed, bool codesOnStderr);

}  // namespace tarvos::remote
