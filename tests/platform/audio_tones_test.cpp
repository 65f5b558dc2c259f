// The tone generator's samples: square waves of the asked frequency and length, rests of
// silence, in order without drift; and the battle tune as the sound device would play it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/tone_synthesis.h"
#include "screen/sound.h"
#include "support/temp_folder.h"
#include "support/test_bed.h"

namespace tarvos {
namespace {

// A stretch of sound between silences, as measured from the samples.
struct Note {
  int64_t start = 0;          // first sample
  int64_t soundSamples = 0;   // samples of the square wave
  int64_t silentSamples = 0;  // zero samples after it
  double frequencyHz = 0;     // from the sign changes of the wave
};

std::vector<Note> notesIn(const std::vector<int16_t>& samples, int sampleRate) {
  std::vector<Note> notes;
  size_t i = 0;
  while (i < samples.size()) {
    while (i < samples.size() && samples[i] == 0) {
      if (!notes.empty()) ++notes.back().silentSamples;
      ++i;
    }
    if (i >= samples.size()) break;
    Note note;
    note.start = static_cast<int64_t>(i);
    int changes = 0;
    size_t firstChange = 0;
    size_t lastChange = 0;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > static_cast<size_t>(note.start) && (samples[i] > 0) != (samples[i - 1] > 0)) {
        if (changes == 0) firstChange = i;
        lastChange = i;
        ++changes;
      }
    }
    note.soundSamples = static_cast<int64_t>(i) - note.start;
    // Between the first and the last sign change lie changes - 1 half periods.
    if (changes > 1) note.frequencyHz = (changes - 1) / 2.0 * sampleRate / static_cast<double>(lastChange - firstChange);
    notes.push_back(note);
  }
  return notes;
}

TEST(ToneSynthesis, ASquareWaveOfTheFrequencyForTheWholeDuration) {
  const struct {
    double frequencyHz, seconds;
  } cases[] = {{800, 0.25}, {391.995, 0.0875}, {37, 1.0}, {5000, 0.05}, {440, 1 / 18.2}};
  for (const auto& c : cases) {
    std::vector<int16_t> samples;
    ToneSynthesizer synthesizer;
    synthesizer.tone(c.frequencyHz, c.seconds, samples);
    EXPECT_EQ(static_cast<double>(samples.size()), std::round(c.seconds * kAudioSampleRate)) << c.frequencyHz;
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), kToneAmplitude) << "starts with the high half";
    for (const int16_t sample : samples) ASSERT_TRUE(sample == kToneAmplitude || sample == -kToneAmplitude);
    const auto notes = notesIn(samples, kAudioSampleRate);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0].frequencyHz, c.frequencyHz, c.frequencyHz * 0.01) << c.frequencyHz;
  }
}

TEST(ToneSynthesis, RestsAndUnplayableFrequenciesAreSilenceOfTheirLength) {
  std::vector<int16_t> samples;
  ToneSynthesizer synthesizer;
  synthesizer.rest(0.5, samples);
  synthesizer.tone(0, 0.25, samples);
  synthesizer.tone(-100, 0.25, samples);
  synthesizer.tone(30000, 0.25, samples);  // above what the samples can carry
  synthesizer.tone(440, 0, samples);
  synthesizer.tone(440, -1, samples);
  synthesizer.tone(440, std::nan(""), samples);
  EXPECT_EQ(samples.size(), static_cast<size_t>(kAudioSampleRate * 1.25));
  for (const int16_t sample : samples) ASSERT_EQ(sample, 0);
}

// Tones of one clock tick are 2423.08 samples long; rounding each one on its own would
// lose a second in about 13 minutes of them.
TEST(ToneSynthesis, LongSequencesKeepTheirTotalLength) {
  std::vector<SoundEvent> events;
  for (int i = 0; i < 1820; ++i) {
    events.push_back({SoundEvent::Kind::Tone, 200.0 + i, 1 / 18.2});
    events.push_back({SoundEvent::Kind::Rest, 0, 1 / 18.2});
  }
  const auto samples = synthesize(events);
  EXPECT_EQ(samples.size(), static_cast<size_t>(200 * kAudioSampleRate));
  const auto notes = notesIn(samples, kAudioSampleRate);
  ASSERT_EQ(notes.size(), 1820u);
  // The last note still starts where 3638 ticks put it.
  EXPECT_NEAR(static_cast<double>(notes.back().start), 3638 / 18.2 * kAudioSampleRate, 1.0);
}

TEST(ToneSynthesis, SynthesizedSoundHandsOnEverySoundInOrder) {
  std::vector<int16_t> played;
  SynthesizedSound sound(8000, [&](std::span<const int16_t> samples) { played.insert(played.end(), samples.begin(), samples.end()); });
  sound.beep();
  sound.rest(0.125);
  sound.tone(1000, 0.125);
  const auto notes = notesIn(played, 8000);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].soundSamples, 2000);  // the beep: 800 Hz for a quarter of a second
  EXPECT_NEAR(notes[0].frequencyHz, 800, 8);
  EXPECT_EQ(notes[0].silentSamples, 1000);
  EXPECT_EQ(notes[1].soundSamples, 1000);
  EXPECT_NEAR(notes[1].frequencyHz, 1000, 10);
}

TEST(ToneSynthesis, WavFilesAreMonoSixteenBitPcm) {
  const std::vector<int16_t> samples = {0, 1, -1, 32767, -32768};
  const std::string file = wavFile(samples, 22050);
  ASSERT_EQ(file.size(), 44u + 10u);
  auto u32 = [&](size_t at) {
    return uint32_t{static_cast<uint8_t>(file[at])} | uint32_t{static_cast<uint8_t>(file[at + 1])} << 8 |
           uint32_t{static_cast<uint8_t>(file[at + 2])} << 16 | uint32_t{static_cast<uint8_t>(file[at + 3])} << 24;
  };
  auto u16 = [&](size_t at) { return u32(at) & 0xFFFF; };
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(u32(4), file.size() - 8);
  EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(file.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 10u);
  EXPECT_EQ(u16(44 + 6), 32767u);
  EXPECT_EQ(u16(44 + 8), 0x8000u);
}

// The battle tune " g6 b18 g20 b8 b16 o4 d6 d15 g4", started in octave 3 (A = 440 Hz):
// each note sounds for seven eighths of 2/n seconds and is silent for the last eighth.
struct TuneNote {
  double frequencyHz;
  double seconds;  // the whole time of the note
};
constexpr TuneNote kBattleTune[] = {
    {391.995, 2.0 / 6}, {493.883, 2.0 / 18}, {391.995, 2.0 / 20}, {493.883, 2.0 / 8}, {493.883, 2.0 / 16},
    {587.330, 2.0 / 6}, {587.330, 2.0 / 15}, {783.991, 2.0 / 4},
};

class BattleTune : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::TestBed bed;
    SynthesizedSound sound(kAudioSampleRate, [this](std::span<const int16_t> part) {
      samples_.insert(samples_.end(), part.begin(), part.end());
    });
    Game game(Platform{bed.screens, bed.frontend, bed.frontend, sound, bed.files}, bed.random);
    defineTunes(game);
    playTune(game, game.tunes.battle);
    wav_ = (folder_ / "battle.wav").string();
    std::ofstream(wav_, std::ios::binary) << wavFile(samples_);
  }
  std::vector<int16_t> samples_;
  testing::TempFolder folder_{"battle-tune"};
  std::string wav_;
};

TEST_F(BattleTune, NotesSoundAtTheirFrequenciesForTheirLengths) {
  const auto notes = notesIn(samples_, kAudioSampleRate);
  ASSERT_EQ(notes.size(), std::size(kBattleTune));
  double start = 0;
  for (size_t i = 0; i < notes.size(); ++i) {
    const TuneNote& expected = kBattleTune[i];
    EXPECT_NEAR(notes[i].frequencyHz, expected.frequencyHz, expected.frequencyHz * 0.005) << "note " << i + 1;
    EXPECT_NEAR(notes[i].start, start * kAudioSampleRate, 1.0) << "note " << i + 1;
    EXPECT_NEAR(notes[i].soundSamples, expected.seconds * 7 / 8 * kAudioSampleRate, 1.0) << "note " << i + 1;
    EXPECT_NEAR(notes[i].silentSamples, expected.seconds / 8 * kAudioSampleRate, 1.0) << "note " << i + 1;
    start += expected.seconds;
  }
  EXPECT_NEAR(static_cast<double>(samples_.size()), start * kAudioSampleRate, 1.0);
}

// What a program prints (stdout and stderr), run with these arguments and no shell, so that
// any path (blanks, quotes, umlauts) reaches it as it is; "" where it cannot be started.
std::string run(const std::vector<std::string>& arguments) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  char buffer[512];
  for (ssize_t got; spawned == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(child, &status, 0);
  return output;
}

double statValue(const std::string& stat, const std::string& label) {
  const size_t at = stat.find(label);
  if (at == std::string::npos) return -1;
  return std::atof(stat.c_str() + stat.find(':', at) + 1);
}

// sox measures each note of the file on its own. A low-pass at 1000 Hz keeps the
// fundamental of every note of the tune (392 to 784 Hz) and drops the square wave's
// overtones (from 1176 Hz up), so the rough frequency of stat is the note's.
TEST_F(BattleTune, SoxHearsTheNotesOfTheFile) {
  if (run({"sox", "--version"}).empty()) GTEST_SKIP() << "sox is not installed";
  const std::string info = run({"soxi", "-D", wav_});
  double total = 0;
  for (const TuneNote& note : kBattleTune) total += note.seconds;
  EXPECT_NEAR(std::atof(info.c_str()), total, 0.001) << info;
  double start = 0;
  for (size_t i = 0; i < std::size(kBattleTune); ++i) {
    const TuneNote& note = kBattleTune[i];
    const auto first = std::llround(start * kAudioSampleRate);
    const auto silenceStarts = std::llround((start + note.seconds * 7 / 8) * kAudioSampleRate);
    const auto next = std::llround((start + note.seconds) * kAudioSampleRate);
    const auto sounding = silenceStarts - first;
    const std::string sound = run({"sox", wav_, "-n", "trim", std::to_string(first) + "s", std::to_string(sounding) + "s",
                                   "sinc", "-1000", "stat"});
    EXPECT_NEAR(statValue(sound, "Rough   frequency"), note.frequencyHz, note.frequencyHz * 0.015)
        << "note " << i + 1 << "\n" << sound;
    // Its last eighth is silence (one sample spared at each end for rounding).
    const std::string rest = run({"sox", wav_, "-n", "trim", std::to_string(silenceStarts + 1) + "s",
                                  std::to_string(next - silenceStarts - 2) + "s", "stat"});
    EXPECT_EQ(statValue(rest, "Maximum amplitude"), 0) << "note " << i + 1 << "\n" << rest;
    start += note.seconds;
  }
}

}  // namespace
}  // namespace tarvos
