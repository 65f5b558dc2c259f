// tone_synthesis.cpp: square waves, rests and the WAV container.
#include "platform/audio/tone_synthesis.h"

#include <cmath>

namespace tarvos {

int64_t ToneSynthesizer::advance(double durationSeconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative spans;
  // llround of a NaN or an infinity would have no usable result.
  if (!(durationSeconds > 0) || !std::isfinite(durationSeconds)) return 0;
  // A whole day of sound is more than any tune; longer requests are cut there.
  if (durationSeconds > 86400) durationSeconds = 86400;
  elapsedSeconds_ += durationSeconds;
  // The total is rounded, not the single span: at 44100 Hz two spans of 0.00001 s reach 0.441 and
  // then 0.882 samples, so the first yields 0 samples and the second 1.
  const auto end = static_cast<int64_t>(std::llround(elapsedSeconds_ * sampleRate_));
  const int64_t count = end > samplesWritten_ ? end - samplesWritten_ : 0;
  samplesWritten_ += count;
  return count;
}

void ToneSynthesizer::tone(double frequencyHz, double durationSeconds, std::vector<int16_t>& out) {
  // Time advances before the frequency is checked, so an unplayable tone still takes up its full
  // length.
  const int64_t count = advance(durationSeconds);
  if (!(frequencyHz > 0) || frequencyHz > sampleRate_ / 2.0) {
    out.insert(out.end(), static_cast<size_t>(count), 0);
    return;
  }
  const double cyclesPerSample = frequencyHz / sampleRate_;
  out.reserve(out.size() + static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    // Taken from the index rather than summed up, so no rounding error builds up. At 11025 Hz and
    // 44100 samples per second the phases 0, 0.25, 0.5, 0.75 give two high samples, then two low.
    const double phase = static_cast<double>(i) * cyclesPerSample;
    const bool high = phase - std::floor(phase) < 0.5;
    out.push_back(high ? kToneAmplitude : static_cast<int16_t>(-kToneAmplitude));
  }
}

void ToneSynthesizer::rest(double durationSeconds, std::vector<int16_t>& out) {
  out.insert(out.end(), static_cast<size_t>(advance(durationSeconds)), 0);
}

void ToneSynthesizer::add(const SoundEvent& event, std::vector<int16_t>& out) {
  if (event.kind == SoundEvent::Kind::Tone) tone(event.frequencyHz, event.seconds, out);
  else rest(event.seconds, out);
}

void SynthesizedSound::tone(double frequencyHz, double durationSeconds) {
  samples_.clear();
  synthesizer_.tone(frequencyHz, durationSeconds, samples_);
  hand();
}

void SynthesizedSound::rest(double durationSeconds) {
  samples_.clear();
  synthesizer_.rest(durationSeconds, samples_);
  hand();
}

void SynthesizedSound::hand() {
  // A span too short for a sample hands over nothing. The sink sees samples_ itself, which the
  // next tone or rest overwrites, so it must copy what it keeps.
  if (!samples_.empty() && sink_) sink_(samples_);
}

std::vector<int16_t> synthesize(std::span<const SoundEvent> events, int sampleRate) {
  // One synthesizer serves all events, so the rounding carries over from each to the next.
  ToneSynthesizer synthesizer(sampleRate);
  std::vector<int16_t> samples;
  for (const SoundEvent& event : events) synthesizer.add(event, samples);
  return samples;
}

std::string wavFile(std::span<const int16_t> samples, int sampleRate) {
  std::string out;
  // Low byte first, as WAV requires, whatever the machine's own byte order.
  auto put32 = [&out](uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  auto put16 = [&out](uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
  };
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // Counts what follows this field: 4 bytes "WAVE", 24 of format chunk, 8 of data header, then the
  // samples.
  put32(36 + dataBytes);
  out += "WAVEfmt ";
  put32(16);                                    // size of the format chunk
  put16(1);                                     // PCM
  put16(1);                                     // mono
  put32(static_cast<uint32_t>(sampleRate));
  put32(static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
  put16(2);                                     // bytes per sample frame
  put16(16);                                    // bits per sample
  out += "data";
  put32(dataBytes);
  // The cast keeps the two's complement bits: -8192 becomes 0xE000, written as 00 E0.
  for (const int16_t sample : samples) put16(static_cast<uint16_t>(sample));
  return out;
}

}  // namespace tarvos
