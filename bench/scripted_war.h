// scripted_war.h: what the benchmarks of whole wars share: the full world as shipped, and
// orders drawn at random.
#pragma once

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/auto_player.h"

namespace tarvos::testing {

// The bytes of worlds/first.tvr.
inline std::string fullWorldFile() {
  std::ifstream file(std::string(TARVOS_SOURCE_DIR) + "/worlds/first.tvr", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Every letter of every route drawn evenly from n, s, w, o and 0.
inline AutoPlayer::Plan randomOrders(std::mt19937& orders) {
  return [&orders](Game&, int, int, int steps) {
    static constexpr char kLetters[] = "nswo0";
    std::string letters;
    for (int step = 0; step < steps; ++step) letters += kLetters[orders() % 5];
    return letters;
  };
}

}  // namespace tarvos::testing
