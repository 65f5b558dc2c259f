// real_time.h: the machine's own time for the front ends that show the game on a real
// screen: the steady clock that paces waits and blinking, the blink rate, the time of day.
#pragma once

#include "platform/platform.h"

namespace tarvos {

// Blinking characters and the cursor are visible, then hidden, for this long each: about
// twice a second on and off, as the colour monitor blinked them. Every front end that
// blinks uses this rate and the clock below, so they all blink alike.
inline constexpr double kBlinkPhaseSeconds = 0.25;

// Seconds on a clock that never jumps (not the time of day).
double steadySeconds();
// Whether blinking characters are in their visible phase at this moment of the steady clock.
bool blinkVisibleAt(double steadySeconds);
// Seconds from this moment to the next change of the blink phase (always > 0).
double secondsToBlinkChange(double steadySeconds);

// A wait of this many seconds in whole milliseconds, rounded up: 0 for none, and at most an
// hour (a longer wait is waited in pieces).
int millisecondsUntil(double seconds);

// The local date and time of day.
DateTime localDateTime();

}  // namespace tarvos
