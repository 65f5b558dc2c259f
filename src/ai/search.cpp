// search.cpp: the army-by-army search of the hard king, and the judgement of a trial's war.
#include "ai/search.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace tarvos::ai {

double meanMotivation(const GameState& state, int side) {
  double sum = 0;
  int alive = 0;
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    const Army& army = state.army(side, number);
    if (!army.alive()) continue;
    sum += army.motivation;
    ++alive;
  }
  return alive == 0 ? 0 : sum / alive;
}

namespace {

int citiesOf(const Terrain& land, int side) {
  return static_cast<int>(std::count(land.begin(), land.end(), cityCode(side)));
}

// An own city that an enemy army is this near to, and nearer than every own army, falls
// to him in the next round more often than not, and an enemy city likewise: half of what a
// city changing hands is worth to the judgement.
constexpr int kCityReach = 3;
constexpr double kOpenCityValue = 80;
// A capital with an enemy army beside it and no army of its own side on it or beside it falls
// three times in four at his first step.
constexpr double kCapitalFallChance = 0.75;

}  // namespace

double nextRoundThreats(const GameState& state, const Terrain& land, int side, int played) {
  // The way of a side's nearest living army to a field, on a free board.
  const auto nearest = [&](int who, int row, int column) {
    int way = 1 << 20;
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(who, number);
      if (army.alive()) way = std::min(way, std::abs(army.row - row) + std::abs(army.column - column));
    }
    return way;
  };
  double value = 0;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const int16_t code = land[static_cast<size_t>(fieldIndex(row, column))];
      for (const int owner : {side, otherSide(side)}) {
        const bool city = code == cityCode(owner);
        if (!city && code != capitalCode(owner)) continue;
        const int holder = nearest(owner, row, column);
        const int taker = nearest(otherSide(owner), row, column);
        const double sign = owner == side ? -1 : 1;
        if (city && taker <= kCityReach && holder > taker) value += sign * kOpenCityValue;
        // Weighed as a war decided in the round after the trial's last.
        if (!city && taker <= 1 && holder > 1) value += sign * kCapitalFallChance * 1e6 / (played + 1);
      }
    }
  }
  return value;
}

double judge(const Rollout& trial, int side, int winner) {
  const int enemy = otherSide(side);
  if (winner != 0) return winner == side ? 1e6 : -1e6;
  const GameState& state = trial.state();
  const Terrain land = trial.terrain();
  double value = 60 * (meanMotivation(state, side) - meanMotivation(state, enemy));
  value += 20 * (citiesOf(land, side) - citiesOf(land, enemy));
  value += 1.5 * (state.menOf(side) - state.menOf(enemy));
  if (!state.army(side, kKing).alive()) value -= 400;
  if (!state.army(enemy, kKing).alive()) value += 400;
  return value;
}

TrialEnd playTrial(Rollout& trial, const GameState& state, uint64_t chance, int side, const RoundPlan& mine,
                   const RoundPlan& theirs, int rounds, const PlanMaker& later) {
  const int enemy = otherSide(side);
  trial.restart(state, chance);
  TrialEnd end{trial.playRound(side == kRed ? mine : theirs, side == kRed ? theirs : mine), 1};
  std::mt19937_64 thinking(chance ^ 0x9E3779B97F4A7C15ull);
  for (; end.rounds < rounds && end.winner == 0; ++end.rounds) {
    const int next = trial.nextSteps();
    const RoundPlan ours = later(trial.state(), side, next, thinking);
    const RoundPlan others = later(trial.state(), enemy, next, thinking);
    end.winner = trial.playRound(side == kRed ? ours : others, side == kRed ? others : ours);
  }
  return end;
}

namespace {

// Armies farther than this from every enemy army and enemy city cannot meet them this round
// in a way another route would change.
constexpr int kReach = 7;

int distance(const Army& a, int row, int column) { return std::abs(a.row - row) + std::abs(a.column - column); }

// The armies worth searching, the nearest to an enemy first.
std::vector<int> armiesThatMatter(const GameState& state, int side, int most) {
  const int enemy = otherSide(side);
  std::vector<std::pair<int, int>> near;  // distance, army
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    const Army& army = state.army(side, number);
    if (!army.alive() || !isBoardField(army.row, army.column)) continue;
    // The king holds his capital: the search never walks him off it, which would leave it
    // open to the first enemy beside it.
    if (number == kKing && state.boardTerrain.at(army.column, army.row) == capitalCode(side)) continue;
    int nearest = kReach + 1;
    for (int other = 1; other <= kArmiesPerSide; ++other) {
      const Army& foe = state.army(enemy, other);
      if (foe.alive()) nearest = std::min(nearest, distance(army, foe.row, foe.column));
    }
    for (int row = std::max(kFirstRow, army.row - kReach); row <= std::min(kLastRow, army.row + kReach); ++row) {
      for (int column = std::max(kFirstColumn, army.column - kReach);
           column <= std::min(kLastColumn, army.column + kReach); ++column) {
        if (state.boardTerrain.at(column, row) == cityCode(enemy)) nearest = std::min(nearest, distance(army, row, column));
      }
    }
    if (nearest <= kReach) near.push_back({nearest, number});
  }
  std::sort(near.begin(), near.end());
  std::vector<int> armies;
  for (const auto& [way, number] : near) {
    if (static_cast<int>(armies.size()) < most) armies.push_back(number);
  }
  return armies;
}

char reverseOf(char letter) {
  switch (letter) {
    case 'n': return 's';
    case 's': return 'n';
    case 'w': return 'o';
    case 'o': return 'w';
  }
  return '0';
}

// Other routes for an army whose plan is `letters`: standing, stopping after one or two of its
// steps, one step each way and then standing, two steps back, one step further.
std::vector<std::string> otherRoutes(const std::string& letters, int steps) {
  const auto padded = [&](std::string route) {
    route.resize(static_cast<size_t>(steps), '0');
    return route;
  };
  std::vector<std::string> routes{padded("")};
  for (const size_t kept : {size_t{1}, size_t{2}}) {
    if (letters.size() > kept) routes.push_back(padded(letters.substr(0, kept)));
  }
  for (const char letter : {'n', 's', 'w', 'o'}) routes.push_back(padded(std::string(1, letter)));
  const size_t first = letters.find_first_not_of('0');
  if (first != std::string::npos) {
    routes.push_back(padded(std::string(2, reverseOf(letters[first]))));
    // One step further on the way it was going, where it stops short.
    const size_t last = letters.find_last_not_of('0');
    if (last + 1 < letters.size()) routes.push_back(padded(letters.substr(0, last + 1) + letters[last]));
  }
  std::vector<std::string> distinct;
  for (const std::string& route : routes) {
    if (route != letters && std::find(distinct.begin(), distinct.end(), route) == distinct.end()) {
      distinct.push_back(route);
    }
  }
  return distinct;
}

}  // namespace

RoundPlan improveArmyByArmy(const GameState& state, int side, int steps, RoundPlan plan, const RoundPlan& enemyPlan,
                            const PlanMaker& later, const ArmySearch& budget, std::mt19937_64& random) {
  const std::vector<int> armies = armiesThatMatter(state, side, budget.armies);
  if (armies.empty() || budget.samples <= 0) return plan;
  // Every route is tried under the same chances and the same later thinking, so that the
  // trials differ by the routes alone as far as the game's draws allow.
  std::vector<uint64_t> chances;
  for (int sample = 0; sample < budget.samples; ++sample) chances.push_back(random());
  Rollout trial;
  const auto value = [&](const RoundPlan& mine) {
    double sum = 0;
    for (const uint64_t chance : chances) {
      const TrialEnd end = playTrial(trial, state, chance, side, mine, enemyPlan, budget.rounds, later);
      // A war won sooner is better, and one lost later: the rounds after the first are played
      // by the plain plans, which may well throw away what the route gained.
      sum += judge(trial, side, end.winner) / (end.winner == 0 ? 1 : end.rounds);
      if (end.winner == 0) sum += nextRoundThreats(trial.state(), trial.terrain(), side, end.rounds);
    }
    return sum / static_cast<double>(chances.size());
  };
  double current = value(plan);
  for (const int number : armies) {
    std::string& letters = plan.orders[static_cast<size_t>(number - 1)];
    const std::string planned = letters;
    std::string best = planned;
    double bestValue = current;
    for (const std::string& route : otherRoutes(planned, steps)) {
      letters = route;
      const double tried = value(plan);
      if (tried > bestValue + budget.margin) {
        bestValue = tried;
        best = route;
      }
    }
    letters = best;
    current = bestValue;
  }
  return plan;
}

}  // namespace tarvos::ai
