// The time of the front ends on real screens: one blink rate for all of them, on one
// steady clock, and the waits measured on it.
#include "platform/real_time.h"

#include <gtest/gtest.h>

namespace tarvos {
namespace {

TEST(BlinkPhases, AQuarterSecondShownAndAQuarterSecondHiddenOnTheSteadyClock) {
  struct Moment {
    double seconds;
    bool visible;
    double toChange;
  };
  for (const Moment& m : {Moment{0.0, true, 0.25}, Moment{0.1, true, 0.15}, Moment{0.25, false, 0.25},
                          Moment{0.45, false, 0.05}, Moment{0.625, true, 0.125}, Moment{1000.75, false, 0.25}}) {
    EXPECT_EQ(blinkVisibleAt(m.seconds), m.visible) << m.seconds;
    EXPECT_NEAR(secondsToBlinkChange(m.seconds), m.toChange, 1e-9) << m.seconds;
  }
}

TEST(WaitLengths, AreWholeMillisecondsRoundedUpAndAtMostAnHour) {
  EXPECT_EQ(millisecondsUntil(0), 0);
  EXPECT_EQ(millisecondsUntil(-3), 0);
  EXPECT_EQ(millisecondsUntil(0.0001), 1);
  EXPECT_EQ(millisecondsUntil(0.25), 250);
  EXPECT_EQ(millisecondsUntil(1e9), 3'600'000);
}

}  // namespace
}  // namespace tarvos
