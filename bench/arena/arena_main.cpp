// arena_main.cpp: the arena: many whole games of the computer king against the random and
// the greedy opponent and against itself, headless and without pauses, on the shipped worlds
// and on generated ones; prints the table of wins, losses, undecided wars and thinking time.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "arena/generated_worlds.h"
#include "arena/opponents.h"
#include "flow/round_loop.h"
#include "platform/directory_files.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "seat/computer_seats.h"
#include "state/chance.h"
#include "state/world_file.h"

namespace {

using namespace tarvos;
using WallClock = std::chrono::steady_clock;

constexpr int kRoundLimit = 150;
constexpr int kGeneratedWorlds = 20;
constexpr uint64_t kWorldSeed = 20261224;

// Nobody sits at the arena's keyboard: every question is answered by the seats.
class EmptyMachine final : public Keyboard, public tarvos::Clock, public Sound {
 public:
  std::optional<Key> pollKey() override { return std::nullopt; }
  Key waitKey() override { throw std::runtime_error("the game waited for a person"); }
  DateTime now() override { return DateTime{}; }
  void pause(double) override {}
  void tone(double, double) override {}
  void rest(double) override {}
};

// Measures how long a commander thinks in each round.
class Watched final : public Commander {
 public:
  explicit Watched(Commander& inner) : inner_(inner) {}
  ai::RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps,
                          bool known) override {
    const auto start = WallClock::now();
    ai::RoundPlan plan = inner_.planRound(state, board, side, steps, known);
    record(state.roundNumber, start);
    return plan;
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, const TextScreen& board, int side) override {
    const auto start = WallClock::now();
    auto spell = inner_.planSpell(state, board, side);
    record(state.roundNumber, start);
    return spell;
  }
  const std::vector<double>& roundMilliseconds() const { return milliseconds_; }

 private:
  void record(int round, WallClock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    if (round != lastRound_) milliseconds_.push_back(0), lastRound_ = round;
    milliseconds_.back() += ms;
  }
  Commander& inner_;
  std::vector<double> milliseconds_;
  int lastRound_ = -1;
};

enum class Opponent { Random, Greedy, Itself };
const char* nameOf(Opponent opponent) {
  return opponent == Opponent::Random ? "random" : opponent == Opponent::Greedy ? "greedy" : "itself";
}

struct Row {
  Opponent opponent;
  std::string world;  // "first", "duell" or "generated"
  int computerSide;
};

struct GameResult {
  int winner = 0;  // 0: undecided
  int rounds = 0;
  std::vector<double> thinking;
  std::string error;
};

uint64_t mix(uint64_t a, uint64_t b) { return computerSeed(a * 1000003 + b, kRed); }

// A row's games have the same seeds whichever rows are played with it.
uint64_t keyOf(const Row& row) {
  const uint64_t world = row.world == "first" ? 1 : row.world == "duell" ? 2 : 3;
  return static_cast<uint64_t>(row.opponent) * 100 + world * 10 + static_cast<uint64_t>(row.computerSide);
}

GameResult playGame(const GameState& world, const Row& row, uint64_t seed) {
  Screens screens;
  EmptyMachine machine;
  MemoryFiles files;
  SeededRandom random(seed);
  ComputerKing computer(computerSeed(seed, row.computerSide));
  ComputerKing mirror(computerSeed(seed, otherSide(row.computerSide)));
  arena::RandomOrders randomOrders(mix(seed, 7));
  arena::GreedyMarch greedy;
  Commander* opponent = row.opponent == Opponent::Random   ? static_cast<Commander*>(&randomOrders)
                        : row.opponent == Opponent::Greedy ? static_cast<Commander*>(&greedy)
                                                           : static_cast<Commander*>(&mirror);
  Watched watchedComputer(computer);
  std::array<Commander*, 2> commanders{};
  commanders[static_cast<size_t>(row.computerSide - 1)] = &watchedComputer;
  commanders[static_cast<size_t>(otherSide(row.computerSide) - 1)] = opponent;
  ComputerSeats seats(machine, machine, commanders, ComputerSeats::Timing{0, 0});
  Game game(Platform{screens, seats, seats, machine, files}, random);
  game.seats = &seats;
  seats.gameBegins();
  game.state = world;
  game.state.redKingName = "Rechner";
  game.state.blueKingName = "Maschine";
  for (int side = kRed; side <= kBlue; ++side) game.state.counters(side).initialMen = game.state.menOf(side);

  GameResult result;
  try {
    // The game screen as a new game builds it, then round after round to the limit.
    game.screens().showText();
    drawBoardFrame(game);
    drawTerrain(game);
    drawAllArmies(game);
    game.state.yearPhase = 0;
    while (result.winner == 0 && game.state.roundNumber < kRoundLimit) {
      if (const std::optional<Victory> victory = runRound(game)) result.winner = victory->winner;
    }
  } catch (const ProgramEnd& end) {
    result.error = "the game stopped with status " + std::to_string(end.status);
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  result.rounds = std::min<int>(game.state.roundNumber, kRoundLimit);
  result.thinking = watchedComputer.roundMilliseconds();
  return result;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

GameState loadWorld(const std::string& name) {
  GameState world;
  const std::string reason = decodeWorld(readFile(std::string(TARVOS_SOURCE_DIR) + "/worlds/" + name + ".tvr"), world);
  if (!reason.empty()) throw std::runtime_error(name + ": " + reason);
  world.worldFileName = name;
  return world;
}

// Wilson's interval for a share of k in n, at 95 %.
std::pair<double, double> confidence(int k, int n) {
  if (n == 0) return {0, 0};
  const double z = 1.96, p = static_cast<double>(k) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace

int main(int argc, char** argv) {
  int games = 200;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::string onlyOpponent, onlyWorld;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--games") games = std::atoi(value.c_str());
    else if (option == "--threads") threads = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    else if (option == "--opponent") onlyOpponent = value;
    else if (option == "--world") onlyWorld = value;
    else {
      std::fprintf(stderr, "usage: tarvos_arena [--games N] [--threads N] [--opponent random|greedy|itself] "
                           "[--world first|duell|generated]\n");
      return 2;
    }
  }

  const GameState first = loadWorld("first");
  const GameState duell = loadWorld("duell");
  std::vector<GameState> generated;
  for (int i = 0; i < kGeneratedWorlds; ++i) generated.push_back(arena::generateWorld(first, kWorldSeed + i));

  std::vector<Row> rows;
  // The longest wars first, so that no thread is left with one at the end.
  for (const Opponent opponent : {Opponent::Itself, Opponent::Greedy, Opponent::Random}) {
    if (!onlyOpponent.empty() && onlyOpponent != nameOf(opponent)) continue;
    for (const char* world : {"first", "duell", "generated"}) {
      if (!onlyWorld.empty() && onlyWorld != world) continue;
      for (const int side : {kRed, kBlue}) rows.push_back({opponent, world, side});
    }
  }

  struct Job {
    size_t row;
    int game;
  };
  std::vector<Job> jobs;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int game = 0; game < games; ++game) jobs.push_back({row, game});
  }
  std::vector<GameResult> results(jobs.size());
  std::atomic<size_t> next{0};
  const auto start = WallClock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (size_t index = next++; index < jobs.size(); index = next++) {
        const Job& job = jobs[index];
        const Row& row = rows[job.row];
        const GameState& world = row.world == "first"   ? first
                                 : row.world == "duell" ? duell
                                                        : generated[static_cast<size_t>(job.game % kGeneratedWorlds)];
        results[index] = playGame(world, row, mix(keyOf(row), static_cast<uint64_t>(job.game)));
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();

  std::printf("| opponent | world | computer | games | won | lost | undecided | won %% (95 %% interval) | mean rounds "
              "| thinking per round: median / max |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (size_t r = 0; r < rows.size(); ++r) {
    int won = 0, lost = 0, undecided = 0, n = 0;
    double rounds = 0;
    std::vector<double> thinking;
    for (size_t index = 0; index < jobs.size(); ++index) {
      if (jobs[index].row != r) continue;
      const GameResult& result = results[index];
      if (!result.error.empty()) std::fprintf(stderr, "game %zu: %s\n", index, result.error.c_str());
      ++n;
      if (result.winner == 0) ++undecided;
      else if (result.winner == rows[r].computerSide) ++won;
      else ++lost;
      rounds += result.rounds;
      thinking.insert(thinking.end(), result.thinking.begin(), result.thinking.end());
    }
    std::sort(thinking.begin(), thinking.end());
    const double median = thinking.empty() ? 0 : thinking[thinking.size() / 2];
    const double most = thinking.empty() ? 0 : thinking.back();
    const auto [low, high] = confidence(won, n);
    std::printf("| %s | %s | %s | %d | %d | %d | %d | %.1f (%.1f to %.1f) | %.1f | %.2f ms / %.1f ms |\n",
                nameOf(rows[r].opponent), rows[r].world.c_str(), rows[r].computerSide == kRed ? "red" : "blue", n, won,
                lost, undecided, 100.0 * won / n, 100 * low, 100 * high, rounds / n, median, most);
  }
  std::printf("\n%zu games in %.1f s on %u threads\n", jobs.size(), seconds, threads);
  return 0;
}
