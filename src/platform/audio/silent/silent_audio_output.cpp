// silent_audio_output.cpp: the build without a sound library: the game plays in silence.
#include "platform/audio/audio_output.h"

namespace tarvos {

std::unique_ptr<Sound> openAudioOutput() { return std::make_unique<SilentSound>(); }

}  // namespace tarvos
