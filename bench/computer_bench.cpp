// computer_bench.cpp: how long the computer king thinks before the screens of its turn. It
// works out a side's orders when the game calls its king, and its spell when the spell is
// offered, before either is shown: the longest think is the longest such a screen waits.
// Whole wars of the computer against itself on the full world, at each level, wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "flow/program.h"
#include "platform/program_end.h"
#include "scripted_war.h"
#include "seat/computer_seats.h"
#include "support/test_bed.h"

namespace {

using namespace tarvos;
using namespace tarvos::testing;

// The computer king, with the time of every plan it makes noted.
class TimedKing final : public Commander {
 public:
  TimedKing(uint64_t seed, ai::Level level, std::vector<double>& milliseconds) : king_(seed, level), milliseconds_(milliseconds) {}
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool known) override {
    const auto start = std::chrono::steady_clock::now();
    ai::RoundPlan plan = king_.planRound(state, side, steps, known);
    note(start);
    return plan;
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, int side) override {
    const auto start = std::chrono::steady_clock::now();
    std::optional<ai::SpellPlan> spell = king_.planSpell(state, side);
    note(start);
    return spell;
  }

 private:
  void note(std::chrono::steady_clock::time_point start) {
    milliseconds_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  ComputerKing king_;
  std::vector<double>& milliseconds_;
};

void playWar(const std::string& world, uint64_t seed, ai::Level level, std::vector<double>& milliseconds) {
  TestBed bed("xy3\rfirst\r0\r");
  bed.files.put("first.tvr", world);
  TimedKing red(computerSeed(seed, kRed), level, milliseconds);
  TimedKing blue(computerSeed(seed, kBlue), level, milliseconds);
  ComputerSeats seats(bed.game, {&red, &blue}, ComputerSeats::Timing{0, 0});
  try {
    runProgram(bed.game);
  } catch (const ProgramEnd&) {
  }
}

// Each iteration plays four wars; the counters are of the last iteration's thinks.
void BM_ComputerThinking(benchmark::State& run, ai::Level level) {
  const std::string world = fullWorldFile();
  std::vector<double> milliseconds;
  for (auto _ : run) {
    milliseconds.clear();
    for (uint64_t seed = 1; seed <= 4; ++seed) playWar(world, seed, level, milliseconds);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  if (milliseconds.empty()) return;
  run.counters["thinks"] = static_cast<double>(milliseconds.size());
  run.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  run.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
  run.counters["max_ms"] = milliseconds.back();
}
BENCHMARK_CAPTURE(BM_ComputerThinking, easy, ai::Level::Easy)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ComputerThinking, normal, ai::Level::Normal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ComputerThinking, hard, ai::Level::Hard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
