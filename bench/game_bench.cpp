// game_bench.cpp: a whole scripted war of 60 rounds on the full world, in the headless front
// end, with random orders from a fixed seed; and the peak memory of the process after it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

#include "flow/program.h"
#include "platform/program_end.h"
#include "scripted_war.h"
#include "support/auto_player.h"

namespace {

using namespace tarvos;
using namespace tarvos::testing;

struct WarIsOver {};

// Plays up to 60 rounds (or to the victory, if it comes first); returns the rounds played.
int playWar(const std::string& world, uint32_t seed) {
  TestBed bed("xy3\rfirst\r0\rBlau\rRot\r");
  bed.files.put("first.tvr", world);
  std::mt19937 orders(seed);
  AutoPlayer players(bed, randomOrders(orders));
  players.spellsWanted = 0;
  players.onWait = [&] {
    if (bed.game.state.roundNumber > 60) throw WarIsOver{};
  };
  try {
    runProgram(bed.game);
  } catch (const WarIsOver&) {
  } catch (const ProgramEnd&) {
  }
  return bed.game.state.roundNumber;
}

void BM_SixtyRoundWar(benchmark::State& run) {
  const std::string world = fullWorldFile();
  int rounds = 0;
  for (auto _ : run) rounds = playWar(world, 1);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  run.counters["rounds"] = rounds;
  run.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SixtyRoundWar)->Unit(benchmark::kMillisecond);

}  // namespace
