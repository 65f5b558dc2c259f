// The sound device path: tones go through SDL's audio queue in order, as the square waves
// of the synthesizer. SDL's "disk" driver stands in for a sound card and writes what it
// would have played to a file.
#if TARVOS_HAVE_WINDOW
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/tone_synthesis.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AudioDevice, TonesReachTheDeviceInOrder) {
  const testing::TempFolder folder("audio");
  const auto path = folder / "played.raw";
  {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvironment file("SDL_DISKAUDIOFILE", path.string());
    std::unique_ptr<Sound> sound = openAudioOutput();
    if (dynamic_cast<SilentSound*>(sound.get())) GTEST_SKIP() << "SDL has no disk audio driver here";
    const auto started = std::chrono::steady_clock::now();
    sound->tone(1000, 0.1);
    sound->rest(0.05);
    sound->beep();
    // The calls queue and return at once: far sooner than the 0.4 seconds of sound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
    // The driver writes at the pace of a sound card: wait until the file holds the 0.4
    // seconds and a little more (at most five seconds).
    const auto wanted = static_cast<std::uintmax_t>(0.5 * kAudioSampleRate * 2);
    for (int i = 0; i < 100; ++i) {
      std::error_code ignored;
      if (std::filesystem::file_size(path, ignored) >= wanted && !ignored) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  const std::string bytes = testing::fileBytes(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

  // What was played, after any silence the device played before the first tone.
  const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(first, samples.end()) << "nothing was played";
  const std::vector<int16_t> played(first, samples.end());
  const std::vector<SoundEvent> given = {{SoundEvent::Kind::Tone, 1000, 0.1},
                                         {SoundEvent::Kind::Rest, 0, 0.05},
                                         {SoundEvent::Kind::Tone, 800, 0.25}};
  const std::vector<int16_t> expected = synthesize(given);
  ASSERT_GE(played.size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), played.begin()));
  // Then the device plays silence: nothing was repeated or left over.
  EXPECT_TRUE(std::all_of(played.begin() + static_cast<long>(expected.size()), played.end(),
                          [](int16_t s) { return s == 0; }));
}

// A terminal game keeps Ctrl+C and SIGTERM for itself: opening the sound device must not
// take them over (SDL would, where they are left at their defaults).
TEST(AudioDevice, OpeningTheDeviceLeavesTheSignalsAlone) {
  ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
  ScopedEnvironment file("SDL_DISKAUDIOFILE", "/dev/null");
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  struct sigaction savedInt {};
  struct sigaction savedTerm {};
  sigaction(SIGINT, &byDefault, &savedInt);
  sigaction(SIGTERM, &byDefault, &savedTerm);
  {
    std::unique_ptr<Sound> sound = openAudioOutput();
    for (const int signal : {SIGINT, SIGTERM}) {
      struct sigaction now {};
      sigaction(signal, nullptr, &now);
      EXPECT_EQ(now.sa_handler, SIG_DFL) << signal;
    }
  }
  sigaction(SIGINT, &savedInt, nullptr);
  sigaction(SIGTERM, &savedTerm, nullptr);
}

}  // namespace
}  // namespace tarvos
#endif
