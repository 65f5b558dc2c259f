// tone_synthesis.h: the PC speaker's square waves as samples, and WAV files of them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tarvos {

inline constexpr int kAudioSampleRate = 44100;
// A quarter of full scale: loud enough, and a square wave is harsh at full scale.
inline constexpr int16_t kToneAmplitude = 8192;

// Turns tones and rests into mono 16-bit samples, one after another without gaps. It keeps
// the running time, so rounding to whole samples never makes a long tune drift.
class ToneSynthesizer {
 public:
  explicit ToneSynthesizer(int sampleRate = kAudioSampleRate) : sampleRate_(sampleRate) {}

  // A square wave that starts with its high half. Frequencies the speaker cannot give
  // (0 or below, or above half the sample rate) sound as silence of the same length.
  void tone(double frequencyHz, double durationSeconds, std::vector<int16_t>& out);
  void rest(double durationSeconds, std::vector<int16_t>& out);
  void add(const SoundEvent& event, std::vector<int16_t>& out);

  int sampleRate() const { return sampleRate_; }

 private:
  // Advances the running time and returns how many samples the span covers.
  int64_t advance(double durationSeconds);

  int sampleRate_;
  double elapsedSeconds_ = 0;
  int64_t samplesWritten_ = 0;
};

// The tone generator as samples: every tone and rest is synthesised at once and handed to
// the sink, which plays it (the sound device's queue) or keeps it (a file, a test).
class SynthesizedSound final : public Sound {
 public:
  using Sink = std::function<void(std::span<const int16_t>)>;
  SynthesizedSound(int sampleRate, Sink sink) : synthesizer_(sampleRate), sink_(std::move(sink)) {}

  void tone(double frequencyHz, double durationSeconds) override;
  void rest(double durationSeconds) override;

 private:
  void hand();

  ToneSynthesizer synthesizer_;
  Sink sink_;
  std::vector<int16_t> samples_;
};

// All events, in order, from the start.
std::vector<int16_t> synthesize(std::span<const SoundEvent> events, int sampleRate = kAudioSampleRate);

// A mono 16-bit PCM WAV file of the samples.
std::string wavFile(std::span<const int16_t> samples, int sampleRate = kAudioSampleRate);

}  // namespace tarvos
