// world_file_bench.cpp: writing and reading a whole world file.
#include <benchmark/benchmark.h>

#include "state/world_file.h"

namespace {

tarvos::GameState fullWorld() {
  tarvos::GameState state;
  tarvos::loadArmyRoster(state);
  for (int side = 1; side <= 2; ++side) {
    for (int number = 1; number <= 26; ++number) {
      auto& army = state.army(side, number);
      army.motivation = 7.3f;
      army.count = 50;
      // Rows wrap within 3 to 17 while the column grows with the number: army 15 of side 1 gets
      // row 3, column 20. Side 1 takes columns 6 to 31 and side 2 takes 46 to 71, so no two armies
      // share a field.
      army.row = static_cast<int16_t>(3 + number % 15);
      army.column = static_cast<int16_t>(side == 1 ? 5 + number : 45 + number);
    }
  }
  for (int line = 1; line <= 18; ++line) state.story[line] = std::string(60, 'x');
  for (int y = 3; y <= 17; ++y) {
    // Rows 7 and 14 get code 2 throughout, the other rows only in columns divisible by 7.
    for (int x = 2; x <= 76; ++x) state.terrainMap.at(x, y) = static_cast<int16_t>((x * y) % 7 == 0 ? 2 : 0);
  }
  return state;
}

void BM_WriteWorldFile(benchmark::State& run) {
  const auto state = fullWorld();
  // The world is built before the loop, so only the encoding is timed; DoNotOptimize keeps the
  // unused result from being dropped.
  for (auto _ : run) benchmark::DoNotOptimize(tarvos::encodeWorld(state));
}
BENCHMARK(BM_WriteWorldFile)->Unit(benchmark::kMicrosecond);

void BM_ReadWorldFile(benchmark::State& run) {
  const std::string data = tarvos::encodeWorld(fullWorld());
  // One state serves all passes, which keeps its construction out of the timing.
  tarvos::GameState state;
  for (auto _ : run) benchmark::DoNotOptimize(tarvos::decodeWorld(data, state));
}
BENCHMARK(BM_ReadWorldFile)->Unit(benchmark::kMicrosecond);

}  // namespace
