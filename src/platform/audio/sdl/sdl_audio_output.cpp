// sdl_audio_output.cpp: the tone generator on SDL's audio queue.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <span>

#include "platform/audio/audio_output.h"
#include "platform/audio/tone_synthesis.h"

namespace tarvos {
namespace {

// Sound libraries report missing devices on stderr; a game in a terminal must not get
// that text over its screen, so stderr goes to /dev/null while the device is opened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

// The device, opened and running; closed with the last sound.
class SdlAudioOutput final : public Sound {
 public:
  SdlAudioOutput(SDL_AudioDeviceID device, int sampleRate)
      : device_(device), synthesized_(sampleRate, [device](std::span<const int16_t> samples) {
          // A device that went away mid-game leaves the game silent; it goes on all the same.
          SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size_bytes()));
        }) {}
  ~SdlAudioOutput() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void tone(double frequencyHz, double durationSeconds) override { synthesized_.tone(frequencyHz, durationSeconds); }
  void rest(double durationSeconds) override { synthesized_.rest(durationSeconds); }

 private:
  SDL_AudioDeviceID device_;
  SynthesizedSound synthesized_;
};

}  // namespace

std::unique_ptr<Sound> openAudioOutput() {
  QuietStderr quiet;
  // SDL would turn SIGINT and SIGTERM into its quit event. The window reads those events;
  // a terminal never does, so there the signals stay the program's own.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::make_unique<SilentSound>();
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 2048;  // about 46 ms: a tone starts soon, and the device wakes seldom
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentSound>();
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlAudioOutput>(device, obtained.freq);
}

}  // namespace tarvos
