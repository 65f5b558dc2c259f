// Music strings and the game's two tunes.
#include <gtest/gtest.h>

#include <cmath>

#include "screen/sound.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

// Plays the two tunes, a music string and plain tones on a test bed and compares the sound events
// its front end recorded with expected values. A note is written as one tone followed by one rest,
// so expectNotes walks the recorded list in pairs. Each test builds its own bed, so the list
// starts without another test's sounds.
struct Note {
  double hz;
  int length;
};

// Each note of length n at tempo 120 lasts 2/n s: 7/8 sounding, 1/8 silent.
void expectNotes(const std::vector<SoundEvent>& sounds, const std::vector<Note>& notes) {
  // Stops this helper before a short list is indexed past its end; the calling test itself still
  // goes on.
  ASSERT_EQ(sounds.size(), notes.size() * 2);
  for (size_t i = 0; i < notes.size(); ++i) {
    // A quarter note gives 2.0 / 4 = 0.5 s: 0.4375 s of tone, then 0.0625 s of rest.
    const double seconds = 2.0 / notes[i].length;
    EXPECT_EQ(sounds[2 * i].kind, SoundEvent::Kind::Tone) << i;
    EXPECT_NEAR(sounds[2 * i].frequencyHz, notes[i].hz, 0.01) << i;
    EXPECT_NEAR(sounds[2 * i].seconds, seconds * 7 / 8, 1e-9) << i;
    EXPECT_EQ(sounds[2 * i + 1].kind, SoundEvent::Kind::Rest) << i;
    EXPECT_NEAR(sounds[2 * i + 1].seconds, seconds / 8, 1e-9) << i;
  }
}

TEST(Tunes, TheBattleTuneStartsInOctaveThreeAndClimbsToFour) {
  TestBed bed;
  defineTunes(bed.game);
  playTune(bed.game, bed.game.tunes.battle);
  // Octave numbers here run one below scientific pitch notation, where 392 Hz is G4.
  const double g3 = 392.00, b3 = 493.88, d4 = 587.33, g4 = 783.99;
  expectNotes(bed.frontend.sounds(), {{g3, 6}, {b3, 18}, {g3, 20}, {b3, 8}, {b3, 16}, {d4, 6}, {d4, 15}, {g4, 4}});
}

TEST(Tunes, TheConquestTuneHasItsSharpAndItsHighCs) {
  TestBed bed;
  defineTunes(bed.game);
  playTune(bed.game, bed.game.tunes.conquest);
  const double a3 = 440.0, f3 = 349.23, as3 = 466.16, c4 = 523.25;
  expectNotes(bed.frontend.sounds(),
              {{a3, 5}, {a3, 15}, {a3, 19}, {a3, 4}, {f3, 13}, {as3, 15}, {c4, 8}, {c4, 20}, {c4, 20}, {c4, 3}});
}

TEST(Tunes, MusicStartsInOctaveFourWithQuarterNotesByDefault) {
  TestBed bed;
  playMusic(bed.frontend, "a c");
  // Octaves begin at c, so within the same octave the a lies above the c.
  expectNotes(bed.frontend.sounds(), {{880.0, 4}, {523.25, 4}});
}

TEST(Tones, DurationsAreInClockTicksAndTheBeepIs800HzForAQuarterSecond) {
  TestBed bed;
  // At 18.2 ticks a second, 18.2 ticks make exactly the 1.0 s expected below.
  playTone(bed.game, 100, 18.2);
  beep(bed.game);
  ASSERT_EQ(bed.frontend.sounds().size(), 2u);
  EXPECT_DOUBLE_EQ(bed.frontend.sounds()[0].seconds, 1.0);
  EXPECT_EQ(bed.frontend.sounds()[1], (SoundEvent{SoundEvent::Kind::Tone, 800.0, 0.25}));
  EXPECT_EQ(soundLogLine(bed.frontend.sounds()[1]), "tone 800.00 0.2500");
}

}  // namespace
}  // namespace tarvos::testing
