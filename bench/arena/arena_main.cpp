// arena_main.cpp: the arena: many whole games of the computer king's levels against the
// arena's opponents and one another, headless and without pauses, on the shipped worlds and
// on generated ones; prints the table of wins, losses, undecided wars, spells and thinking time.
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

// Plays whole wars with no person at the keyboard and sums them up in one table line per row. main
// turns the options into rows, each a match on one world with the level on one side, and each row
// into numbered jobs. Worker threads draw jobs from a shared counter, and playGame builds a game
// of its own for each, from a read-only world and a seed made of the row and the game number.
// Every result lands in the slot of its job, so the threads need no lock. Once they are joined,
// main adds the results up row by row.
constexpr int kRoundLimit = 150;
constexpr int kGeneratedWorlds = 20;
// Generated world i is drawn from this number plus i, so a change here replaces the whole set and
// makes older tables incomparable.
constexpr uint64_t kWorldSeed = 20261224;

// Nobody sits at the arena's keyboard: every question is answered by the seats.
class EmptyMachine final : public Keyboard, public tarvos::Clock, public Sound {
 public:
  std::optional<Key> pollKey() override { return std::nullopt; }
  // A key has to be returned and there is none to give, so this throws. playGame turns the
  // exception into the error text of that one game, and the other games go on.
  Key waitKey() override { throw std::runtime_error("the game waited for a person"); }
  // The same value-initialised date at each call, so a game cannot depend on the hour it is
  // played.
  DateTime now() override { return DateTime{}; }
  void pause(double) override {}
  void tone(double, double) override {}
  void rest(double) override {}
};

// Measures how long a commander thinks in each round, and counts the spells it casts.
class Watched final : public Commander {
 public:
  // Keeps a reference and owns nothing: the wrapped commander has to outlive this object.
  explicit Watched(Commander& inner) : inner_(inner) {}
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool known) override {
    const auto start = WallClock::now();
    ai::RoundPlan plan = inner_.planRound(state, side, steps, known);
    record(state.roundNumber, start);
    return plan;
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, int side) override {
    const auto start = WallClock::now();
    auto spell = inner_.planSpell(state, side);
    record(state.roundNumber, start);
    // Slot 0 counts the letter w, slot 1 the letter g and slot 2 any other letter. A spell counts
    // as soon as it is planned; a round without one leaves the counts alone.
    if (spell) ++spells_[spell->letter == 'w' ? 0 : spell->letter == 'g' ? 1 : 2];
    return spell;
  }
  const std::vector<double>& roundMilliseconds() const { return milliseconds_; }
  // Forests planted, mountains raised, fields cleared.
  const std::array<int, 3>& spells() const { return spells_; }

 private:
  void record(int round, WallClock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
    // Spell and orders of one round share an entry, which is opened when the round number changes.
    // With 2 ms for the spell and 5 ms for the orders of round 7, that entry becomes 7 ms.
    // lastRound_ starts at -1 so that round 0 opens an entry too; without it back() would be
    // called on an empty vector.
    if (round != lastRound_) milliseconds_.push_back(0), lastRound_ = round;
    milliseconds_.back() += ms;
  }
  Commander& inner_;
  std::vector<double> milliseconds_;
  std::array<int, 3> spells_{};
  int lastRound_ = -1;
};

// The kings of the arena: the computer at its three levels, and the opponents that measure it.
enum class King { Easy, Normal, Hard, Random, Greedy, CityFirst, V1 };
// The enum's order carries meaning: main accepts as a level whatever is not above Hard, and keyOf
// builds seeds from the numeric values. A new king belongs at the end, and also in this array, or
// kingNamed will not find it.
constexpr std::array<King, 7> kKings = {King::Easy, King::Normal, King::Hard, King::Random,
                                        King::Greedy, King::CityFirst, King::V1};
const char* nameOf(King king) {
  switch (king) {
    case King::Easy: return "easy";
    case King::Normal: return "normal";
    case King::Hard: return "hard";
    case King::Random: return "random";
    case King::Greedy: return "greedy";
    case King::CityFirst: return "city-first";
    case King::V1: return "v1";
  }
  return "";
}
// Searches by the names the table prints, so options and output cannot drift apart. An unknown
// name gives no value, which main answers with the usage text.
std::optional<King> kingNamed(const std::string& name) {
  for (const King king : kKings) {
    if (name == nameOf(king)) return king;
  }
  return std::nullopt;
}

// A commander for a king, seeded for its game and side.
std::unique_ptr<Commander> commanderFor(King king, uint64_t seed) {
  switch (king) {
    case King::Easy: return std::make_unique<ComputerKing>(seed, ai::Level::Easy);
    case King::Normal: return std::make_unique<ComputerKing>(seed, ai::Level::Normal);
    case King::Hard: return std::make_unique<ComputerKing>(seed, ai::Level::Hard);
    case King::Random: return std::make_unique<arena::RandomOrders>(seed);
    // This king and the city-first one take no seed because they draw nothing: the same state
    // brings the same orders. Their games still differ through the game's own random source.
    case King::Greedy: return std::make_unique<arena::GreedyMarch>();
    case King::CityFirst: return std::make_unique<arena::CityFirst>();
    case King::V1: return std::make_unique<arena::FirstPlanner>(seed);
  }
  return nullptr;
}

// The matches the figures are measured in: the level first, its opponent second.
struct Match {
  King level;
  King opponent;
};
// The order here is the order of the table's rows and also the order in which the jobs are handed
// out.
constexpr std::array<Match, 8> kMatches = {{{King::Hard, King::Normal},
                                            {King::Normal, King::CityFirst},
                                            {King::Normal, King::V1},
                                            {King::Normal, King::Greedy},
                                            {King::Normal, King::Random},
                                            {King::Easy, King::CityFirst},
                                            {King::Easy, King::Greedy},
                                            {King::Easy, King::Random}}};

struct Row {
  Match match;
  std::string world;  // "first", "duell" or "generated"
  int computerSide;   // the side of the level whose results the row counts
};

struct GameResult {
  int winner = 0;  // 0: undecided
  int rounds = 0;
  std::vector<double> thinking;
  std::array<int, 3> spells{};
  std::string error;
};

// The factor keeps pairs apart before computerSeed sees them: two rows cannot meet as long as the
// game number stays below 1000003. The side passed is a fixed filler; the row's real side is
// already in the key.
uint64_t mix(uint64_t a, uint64_t b) { return computerSeed(a * 1000003 + b, kRed); }

// A row's games have the same seeds whichever rows are played with it.
uint64_t keyOf(const Row& row) {
  const uint64_t world = row.world == "first" ? 1 : row.world == "duell" ? 2 : 3;
  // Each part has decimal places of its own, so no two rows share a key. Hard (2) against Normal
  // (1) on duell (2) with the level on side 1 gives 20000 + 100 + 20 + 1 = 20121.
  return static_cast<uint64_t>(row.match.level) * 10000 + static_cast<uint64_t>(row.match.opponent) * 100 +
         world * 10 + static_cast<uint64_t>(row.computerSide);
}

GameResult playGame(const GameState& world, const Row& row, uint64_t seed) {
  Screens screens;
  EmptyMachine machine;
  MemoryFiles files;
  SeededRandom random(seed);
  // Each commander's seed comes from the game's seed and its own side, so a game can be replayed
  // from one number. Both are declared ahead of the game and the seats, and so are destroyed after
  // them; the array below holds plain pointers to them.
  const std::unique_ptr<Commander> computer = commanderFor(row.match.level, computerSeed(seed, row.computerSide));
  const std::unique_ptr<Commander> opponent =
      commanderFor(row.match.opponent, computerSeed(seed, otherSide(row.computerSide)));
  Watched watchedComputer(*computer);
  std::array<Commander*, 2> commanders{};
  // Sides count from 1 and the array from 0. Just the level is wrapped in Watched, so the
  // opponent's thinking and spells never reach the table.
  commanders[static_cast<size_t>(row.computerSide - 1)] = &watchedComputer;
  commanders[static_cast<size_t>(otherSide(row.computerSide) - 1)] = opponent.get();
  // The one machine serves as keyboard, clock and sound. Nothing here is shared with another game,
  // which is what lets playGame run on several threads at once.
  Game game(Platform{screens, machine, machine, machine, files}, random);
  ComputerSeats seats(game, commanders, ComputerSeats::Timing{0, 0});
  game.ask(Question::Kind::WarBegins);
  // Replaces the whole state with a copy of the shared world. The names and the counts of initial
  // men have to follow it, since the copy would overwrite them.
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
    // The loop keeps no count of its own: it relies on runRound to advance the round number in the
    // state. A war still open when that number reaches 150 leaves winner at 0, which means
    // undecided.
    while (result.winner == 0 && game.state.roundNumber < kRoundLimit) {
      if (const std::optional<Victory> victory = runRound(game)) result.winner = victory->winner;
    }
  } catch (const ProgramEnd& end) {
    // An exception leaves winner at 0, so a broken-off game is counted as undecided and its
    // message goes to stderr.
    result.error = "the game stopped with status " + std::to_string(end.status);
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  result.rounds = std::min<int>(game.state.roundNumber, kRoundLimit);
  // Read after the try block, so that a game which broke off still hands over the times and spells
  // it had gathered.
  result.thinking = watchedComputer.roundMilliseconds();
  result.spells = watchedComputer.spells();
  return result;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream bytes;
  // Binary mode and the raw buffer copy keep the bytes as they are on disk, with no line ends
  // translated on the way.
  bytes << file.rdbuf();
  return bytes.str();
}

GameState loadWorld(const std::string& name) {
  GameState world;
  // decodeWorld fills world and reports through its text: an empty one means success, anything
  // else is the reason and ends the loading.
  const std::string reason = decodeWorld(readFile(std::string(TARVOS_SOURCE_DIR) + "/worlds/" + name + ".tvr"), world);
  if (!reason.empty()) throw std::runtime_error(name + ": " + reason);
  world.worldFileName = name;
  return world;
}

// Wilson's interval for a share of k in n, at 95 %.
std::pair<double, double> confidence(int k, int n) {
  // Without games there is no share to compute, and the division below would fail.
  if (n == 0) return {0, 0};
  const double z = 1.96, p = static_cast<double>(k) / n;
  // The centre is pulled towards one half, which keeps the interval useful at the edges: 50 wins
  // in 100 give about 40.4 to 59.6 %, and 0 wins in 100 give 0 to 3.7 % instead of a width of
  // zero.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace

int main(int argc, char** argv) {
  int games = 200;
  // Eight engineers share the machine: four threads unless asked for more.
  unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
  std::optional<King> onlyLevel, onlyOpponent;
  std::string onlyWorld;
  const char* usage =
      "usage: tarvos_arena [--games N] [--threads N] [--level easy|normal|hard]\n"
      "                    [--opponent easy|normal|hard|random|greedy|city-first|v1] [--world first|duell|generated]\n";
  // Options come in pairs of name and value, hence the step of 2; a last name without its value
  // ends with the usage text and status 2.
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::fputs(usage, stderr);
      return 2;
    }
    const std::string value = argv[i + 1];
    // atoi gives 0 for text without a leading number, and max lifts that to 1. At least one game
    // per row is what keeps the divisions by n in the table valid.
    if (option == "--games") games = std::max(1, std::atoi(value.c_str()));
    else if (option == "--threads") threads = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    else if (option == "--level" && kingNamed(value) && *kingNamed(value) <= King::Hard) onlyLevel = kingNamed(value);
    else if (option == "--opponent" && kingNamed(value)) onlyOpponent = kingNamed(value);
    else if (option == "--world" && (value == "first" || value == "duell" || value == "generated")) onlyWorld = value;
    else {
      std::fputs(usage, stderr);
      return 2;
    }
  }

  const GameState first = loadWorld("first");
  const GameState duell = loadWorld("duell");
  std::vector<GameState> generated;
  // Modelled on first and made once before the threads start; afterwards the workers just read
  // them, so every row meets the same set of landscapes.
  for (int i = 0; i < kGeneratedWorlds; ++i) generated.push_back(arena::generateWorld(first, kWorldSeed + i));

  // The table's matches, or the one asked for.
  std::vector<Match> matches;
  for (const Match& match : kMatches) {
    // A filter that was not given lets every match through.
    if ((!onlyLevel || match.level == *onlyLevel) && (!onlyOpponent || match.opponent == *onlyOpponent)) {
      matches.push_back(match);
    }
  }
  // A pair the table lacks, such as hard against greedy, is still played when both names are
  // given. One name alone merely narrows the table.
  if (matches.empty() && onlyLevel && onlyOpponent) matches.push_back({*onlyLevel, *onlyOpponent});
  std::vector<Row> rows;
  for (const Match& match : matches) {
    for (const char* world : {"first", "duell", "generated"}) {
      if (!onlyWorld.empty() && onlyWorld != world) continue;
      // Each match is played from both sides in separate rows, so an advantage of one side of a
      // world shows up instead of hiding in a mean.
      for (const int side : {kRed, kBlue}) rows.push_back({match, world, side});
    }
  }

  struct Job {
    size_t row;
    int game;
  };
  // The matches with the longest thinking come first, so that no thread is left with one at the end.
  std::vector<Job> jobs;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int game = 0; game < games; ++game) jobs.push_back({row, game});
  }
  // Sized before the threads start and never resized, so each worker can write to its own element
  // while the others write to theirs.
  std::vector<GameResult> results(jobs.size());
  std::atomic<size_t> next{0};
  const auto start = WallClock::now();
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // The atomic increment hands each index to exactly one worker. Each worker stops at its
      // first index past the end, so a slow game holds up one thread and not a fixed share of the
      // jobs.
      for (size_t index = next++; index < jobs.size(); index = next++) {
        const Job& job = jobs[index];
        const Row& row = rows[job.row];
        const GameState& world = row.world == "first"   ? first
                                 : row.world == "duell" ? duell
                                                        : generated[static_cast<size_t>(job.game % kGeneratedWorlds)];
        // Game 23 plays generated world 3, as does game 43, but with another seed. With 200 games
        // each of the 20 worlds is met ten times per row; with fewer than 20 games the later
        // worlds are not met.
        results[index] = playGame(world, row, mix(keyOf(row), static_cast<uint64_t>(job.game)));
      }
    });
  }
  // The lambdas refer to main's locals, so they must be finished before those are read or
  // destroyed. Joining also makes the written results visible to this thread.
  for (std::thread& worker : workers) worker.join();
  const double seconds = std::chrono::duration<double>(WallClock::now() - start).count();

  std::printf("| level | opponent | world | level plays | games | won | lost | undecided | won %% (95 %% interval) "
              "| mean rounds | over 60 rounds | spells per war: forest / mountains / cleared "
              "| thinking per round: median / max |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (size_t r = 0; r < rows.size(); ++r) {
    int won = 0, lost = 0, undecided = 0, n = 0, long_ = 0;
    double rounds = 0;
    std::array<int, 3> spells{};
    std::vector<double> thinking;
    for (size_t index = 0; index < jobs.size(); ++index) {
      if (jobs[index].row != r) continue;
      const GameResult& result = results[index];
      if (!result.error.empty()) std::fprintf(stderr, "game %zu: %s\n", index, result.error.c_str());
      // Games that ended in an error are included, so n equals the number of games asked for.
      ++n;
      if (result.winner == 0) ++undecided;
      else if (result.winner == rows[r].computerSide) ++won;
      else ++lost;
      // A war of exactly 60 rounds is not counted as long.
      if (result.rounds > 60) ++long_;
      rounds += result.rounds;
      for (size_t kind = 0; kind < spells.size(); ++kind) spells[kind] += result.spells[kind];
      thinking.insert(thinking.end(), result.thinking.begin(), result.thinking.end());
    }
    std::sort(thinking.begin(), thinking.end());
    // For an even number of rounds this takes the upper of the two middle values: of 4 sorted
    // times, the third. Every round of every game in the row weighs the same, so long wars count
    // for more.
    const double median = thinking.empty() ? 0 : thinking[thinking.size() / 2];
    const double most = thinking.empty() ? 0 : thinking.back();
    // Undecided wars stay in n, so they lower the share of wins just as losses do.
    const auto [low, high] = confidence(won, n);
    std::printf("| %s | %s | %s | %s | %d | %d | %d | %d | %.1f (%.1f to %.1f) | %.1f | %.1f %% | %.2f / %.2f / %.2f "
                "| %.2f ms / %.1f ms |\n",
                nameOf(rows[r].match.level), nameOf(rows[r].match.opponent), rows[r].world.c_str(),
                rows[r].computerSide == kRed ? "red" : "blue", n, won, lost, undecided, 100.0 * won / n, 100 * low,
                100 * high, rounds / n, 100.0 * long_ / n, 1.0 * spells[0] / n, 1.0 * spells[1] / n,
                1.0 * spells[2] / n, median, most);
    // Sends the row out before the next one may write its errors to stderr, so that the two
    // streams keep their order on a terminal.
    std::fflush(stdout);
  }
  std::printf("\n%zu games in %.1f s on %u threads\n", jobs.size(), seconds, threads);
  return 0;
}
