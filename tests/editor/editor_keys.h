// editor_keys.h: key scripts for whole editor screens, so that a test spells out only the
// keys it is about.
#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"

namespace tarvos::testing {

inline std::string repeated(std::string_view keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// The same motivation and count for every army still to be entered.
inline std::string sameValues(std::string_view motivation, std::string_view count, int armies = 2 * kArmiesPerSide) {
  return repeated(std::string(motivation) + "\r" + std::string(count) + "\r", armies);
}

// Every army left on the starting field.
inline std::string enterForEveryArmy() { return repeated("\r", 2 * kArmiesPerSide); }

inline std::string emptyStory() { return repeated("\r", kStoryLines); }

}  // namespace tarvos::testing
