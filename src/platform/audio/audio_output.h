// audio_output.h: the tone generator on the machine's sound device, for every front end
// that has one. Tones and rests are queued and played strictly in order while the game
// goes on; without a sound device the game runs on in silence.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace tarvos {

class SilentSound final : public Sound {
 public:
  void tone(double, double) override {}
  void rest(double) override {}
};

// The sound device if one can be opened, else a SilentSound; never nothing, never fails.
// Call it before a terminal takes over the screen: audio libraries may talk on stderr.
std::unique_ptr<Sound> openAudioOutput();

}  // namespace tarvos
