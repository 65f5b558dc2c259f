// pace_bench.cpp: what the pace saves. The waits of a moon year in which all 52 armies of
// the full world stand still, on the virtual clock, at each pace; and a whole scripted war
// at the instant pace, headless and on a terminal, in real time.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "flow/game_start.h"
#include "flow/program.h"
#include "platform/program_end.h"
#include "platform/terminal/pseudo_terminal.h"
#include "platform/terminal/terminal.h"
#include "screen/sound.h"
#include "scripted_war.h"
#include "support/auto_player.h"

namespace {

using namespace tarvos;
using namespace tarvos::testing;

struct Done {};

// From the key that starts the first movement phase to the next round's save prompt, with
// the suggested blink delay and every army standing still: seconds on the virtual clock.
double standStillMoonYear(const std::string& world, Pace pace) {
  TestBed bed("xy3\rfirst\r0.3\rBlau\rRot\r");
  bed.files.put("first.tvr", world);
  bed.game.pace.setPace(pace);
  AutoPlayer players(bed, [](Game&, int, int, int) { return std::string(); });
  players.spellsWanted = 0;
  double start = -1;
  double seconds = 0;
  players.onWait = [&] {
    if (start < 0 && players.lineHas(21, "K A M P F P H A S E")) start = bed.frontend.elapsedSeconds();
    if (start >= 0 && bed.game.state.roundNumber == 2 && players.lineHas(21, "Spielstand abspeichern")) {
      seconds = bed.frontend.elapsedSeconds() - start;
      throw Done{};
    }
  };
  try {
    runProgram(bed.game);
  } catch (const Done&) {
  }
  return seconds;
}

void BM_StandStillMoonYear(benchmark::State& run, Pace pace) {
  const std::string world = fullWorldFile();
  double seconds = 0;
  for (auto _ : run) seconds = standStillMoonYear(world, pace);
  run.counters["waited_s"] = seconds;
}
BENCHMARK_CAPTURE(BM_StandStillMoonYear, normal, Pace::Normal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandStillMoonYear, fast, Pace::Fast)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StandStillMoonYear, instant, Pace::Instant)->Unit(benchmark::kMillisecond);

constexpr int kWarRounds = 30;

// The keys of a war of kWarRounds rounds on the full world from the game start, with random
// orders from a fixed seed, as the two players typed them.
const std::vector<Key>& warKeys() {
  static const std::vector<Key> keys = [] {
    TestBed bed("first\r0.3\rBlau\rRot\r");
    bed.files.put("first.tvr", fullWorldFile());
    std::mt19937 orders(1);
    AutoPlayer players(bed, randomOrders(orders));
    players.spellsWanted = 0;
    std::vector<Key> taken;
    bed.game.keys.addTap([&](const Key& key) { taken.push_back(key); });
    players.onWait = [&] {
      if (bed.game.state.roundNumber > kWarRounds) throw Done{};
    };
    try {
      defineTunes(bed.game);
      startGame(bed.game);
    } catch (const Done&) {
    } catch (const ProgramEnd&) {
    }
    return taken;
  }();
  return keys;
}

// The war from its keys; the keys ran out where the players stopped.
void playWar(Game& game) {
  try {
    defineTunes(game);
    startGame(game);
  } catch (const ProgramEnd&) {
  }
}

void BM_ScriptedWarAtInstantHeadless(benchmark::State& run) {
  const std::string world = fullWorldFile();
  for (auto _ : run) {
    TestBed bed;
    bed.frontend.appendScript(warKeys());
    bed.files.put("first.tvr", world);
    bed.game.pace.setPace(Pace::Instant);
    playWar(bed.game);
  }
  run.counters["keys"] = static_cast<double>(warKeys().size());
}
BENCHMARK(BM_ScriptedWarAtInstantHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

// The script's keys, each typed when the game waits for one (never ahead, as headless), on
// a terminal that shows the screen at every key wait.
class ScriptOnTerminal final : public Keyboard {
 public:
  ScriptOnTerminal(TerminalFrontend& terminal, const std::vector<Key>& keys) : terminal_(terminal), keys_(keys) {}
  std::optional<Key> pollKey() override {
    terminal_.pollKey();
    return std::nullopt;
  }
  Key waitKey() override {
    terminal_.present();
    if (next_ == keys_.size()) throw ProgramEnd{exit_status::kKeysRanOut, {}};
    return keys_[next_++];
  }

 private:
  TerminalFrontend& terminal_;
  const std::vector<Key>& keys_;
  size_t next_ = 0;
};

void BM_ScriptedWarAtInstantTerminal(benchmark::State& run) {
  const std::string world = fullWorldFile();
  size_t bytes = 0;
  for (auto _ : run) {
    PseudoTerminal pty(80, 25);
    Screens screens;
    TerminalOptions options;
    options.inputFd = pty.programFd();
    options.outputFd = pty.programFd();
    options.terminalType = "xterm-256color";
    std::string error;
    const auto terminal = TerminalFrontend::open(screens, std::move(options), error);
    if (!terminal) throw std::runtime_error(error);
    MemoryFiles files;
    files.put("first.tvr", world);
    ScriptedRandom random;
    ScriptOnTerminal keyboard(*terminal, warKeys());
    Game game(Platform{screens, keyboard, *terminal, *terminal, files}, random);
    game.pace.setPace(Pace::Instant);
    playWar(game);
    terminal->shutdown();
    bytes = pty.takeOutput().size();
  }
  run.counters["bytes_sent"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ScriptedWarAtInstantTerminal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
