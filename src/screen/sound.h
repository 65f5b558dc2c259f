// sound.h: tones, the beep, and the music command strings with the game's two tunes.
#pragma once

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "state/game.h"

namespace tarvos {

inline constexpr double kTicksPerSecond = 18.2;

// One tone; the duration is in clock ticks of 1/18.2 second.
void playTone(Game& game, double frequencyHz, double durationTicks);
void beep(Game& game);

// Plays a music string (O, notes A..G with + or # and a length, X for the next of the
// referenced strings, and L, T, P, < and >). Each note sounds for seven eighths of its time.
void playMusic(Sound& sound, std::string_view commands, std::span<const std::string_view> references = {});

// Sets the conquest tune and the battle tune.
void defineTunes(Game& game);
// Plays a tune as the game does: "o3 x" followed by the tune.
void playTune(Game& game, std::string_view tune);

}  // namespace tarvos
