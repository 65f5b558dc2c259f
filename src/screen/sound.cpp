// sound.cpp: the music-string interpreter and the tunes.
#include "screen/sound.h"

#include <cmath>
#include <string>

#include "screen/command_reader.h"

namespace tarvos {
namespace {

// Music strings are played here by walking a string one command at a time and sending tones and
// rests to the sound device. The octave, tempo and default length live in one state that each
// command reads or changes, so the order of commands decides how later notes sound. Playing a tune
// wraps it in a short outer string that sets the octave and then pulls the tune in by reference.
struct MusicState {
  int octave = 4;
  int tempo = 120;  // quarter notes per minute
  int length = 4;   // a quarter note
};

void play(Sound& sound, std::string_view commands, std::span<const std::string_view> references,
          size_t& nextReference, MusicState& state, int depth) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  CommandReader reader(commands);
  while (!reader.atEnd()) {
    const char command = reader.letter();
    if (command >= 'A' && command <= 'G') {
      // A sharp or flat may leave 0 to 11: C- gives -1, which the frequency formula turns into the
      // B just below.
      int semitone = kSemitone[command - 'A'];
      if (reader.take('+') || reader.take('#')) ++semitone;
      else if (reader.take('-')) --semitone;
      int length = reader.number(state.length);
      // An unusable length falls back to the current default, which also keeps the division below
      // away from zero.
      if (length < 1 || length > 64) length = state.length;
      // A whole note is four quarters, so 240 / tempo seconds: at tempo 120 an eighth lasts 240 /
      // 120 / 8 = 0.25 s.
      double seconds = 240.0 / state.tempo / length;
      while (reader.take('.')) seconds *= 1.5;
      // Octave 3 begins at middle C, so A in octave 3 is 440 Hz.
      const double frequency = 440.0 * std::pow(2.0, (state.octave - 3) + (semitone - 9) / 12.0);
      sound.tone(frequency, seconds * 7.0 / 8.0);
      sound.rest(seconds / 8.0);
    } else if (command == 'O') {
      const int octave = reader.number(state.octave);
      if (octave >= 0 && octave <= 6) state.octave = octave;
    } else if (command == '>') {
      if (state.octave < 6) ++state.octave;
    } else if (command == '<') {
      if (state.octave > 0) --state.octave;
    } else if (command == 'L') {
      const int length = reader.number(state.length);
      if (length >= 1 && length <= 64) state.length = length;
    } else if (command == 'T') {
      const int tempo = reader.number(state.tempo);
      if (tempo >= 32 && tempo <= 255) state.tempo = tempo;
    } else if (command == 'P') {
      const int length = reader.number(state.length);
      if (length >= 1 && length <= 64) sound.rest(240.0 / state.tempo / length);
    } else if (command == 'X') {
      // The index and the state are shared by all nesting levels, so each reference is played at
      // most once and an octave set inside one still holds after it. Beyond depth 8 the X is
      // skipped.
      if (nextReference < references.size() && depth < 8) {
        const std::string_view sub = references[nextReference++];
        play(sound, sub, references, nextReference, state, depth + 1);
      }
    }
    // Other letters (MF, MB, ...) the game never writes; they are passed over.
  }
}

}  // namespace

void playTone(Game& game, double frequencyHz, double durationTicks) {
  game.platform.sound.tone(frequencyHz, durationTicks / kTicksPerSecond);
}

void beep(Game& game) { game.platform.sound.beep(); }

void playMusic(Sound& sound, std::string_view commands, std::span<const std::string_view> references) {
  MusicState state;
  size_t nextReference = 0;
  play(sound, commands, references, nextReference, state, 0);
}

void defineTunes(Game& game) {
  game.tunes.conquest = " a5 a15 a19 a4 f13 a+15 o4 c8 c20 c20 c3";
  game.tunes.battle = " g6 b18 g20 b8 b16 o4 d6 d15 g4";
}

void playTune(Game& game, std::string_view tune) {
  const std::string_view references[] = {tune};
  // The state starts in octave 4, so without "o3" the notes before a tune's own "o4" would sound
  // an octave too high.
  playMusic(game.platform.sound, "o3 x", references);
}

}  // namespace tarvos
