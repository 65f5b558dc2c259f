// real_time.cpp: the steady clock, the blink phases and the time of day.
#include "platform/real_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace tarvos {

// Waits and blinking are worked out from a steady clock, whose seconds the callers pass in, while
// the date comes from the system's local time.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool blinkVisibleAt(double steadySeconds) {
  // At 1.30 s the remainder of the 0.5 s cycle is 0.30, so the character is hidden.
  return std::fmod(steadySeconds, 2 * kBlinkPhaseSeconds) < kBlinkPhaseSeconds;
}

double secondsToBlinkChange(double steadySeconds) {
  const double intoPhase = std::fmod(steadySeconds, kBlinkPhaseSeconds);
  const double left = kBlinkPhaseSeconds - intoPhase;
  return left > 0 ? left : kBlinkPhaseSeconds;
}

int millisecondsUntil(double seconds) {
  constexpr double kLongestWaitSeconds = 3600;
  // Written as a negation so that NaN also gives 0.
  if (!(seconds > 0)) return 0;
  // Capping before the multiplication keeps the result within an int.
  return static_cast<int>(std::ceil(std::min(seconds, kLongestWaitSeconds) * 1000));
}

DateTime localDateTime() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace tarvos
