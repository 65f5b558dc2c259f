// opponents.cpp: random letters, the greedy walk and the city-first plan.
#include "arena/opponents.h"

#include "support/auto_player.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace tarvos::arena {

// Turns a war's state into one round of orders for three simple opponents. Each fills a plan with
// one letter per step at index army - 1 and leaves the entries of dead armies empty. The random
// one draws its letters; the greedy one reads the painted board, where an army hides the land
// beneath it, and picks the nearest target by plain distance. The city-first one works on the
// terrain: costsTo spreads costs outward from the goals and routeDown follows them back, so both
// must be given the same land and the same flying flag.
TextScreen boardOf(const GameState& state) {
  TextScreen board;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const int16_t code = state.boardTerrain.at(column, row);
      board.setCell(row, column, Cell{code == terrain::kOpenLand ? glyph::kBlank : glyph::kBlock, static_cast<uint8_t>(code)});
    }
  }
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      const Army& army = state.army(side, number);
      if (army.alive() && isBoardField(army.row, army.column)) {
        board.setCell(army.row, army.column, Cell{static_cast<uint8_t>(army.glyph), static_cast<uint8_t>(sideColour(side))});
      }
    }
  }
  return board;
}

ai::RoundPlan RandomOrders::planRound(const GameState& state, int side, int steps, bool) {
  static constexpr char kLetters[] = "nswo0";
  ai::RoundPlan plan;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    // Dead armies draw no numbers, so every loss shifts the letters of the armies after it.
    if (!state.army(side, army).alive()) continue;
    std::string& letters = plan.orders[static_cast<size_t>(army - 1)];
    // The range 0 to 4 covers the five letters and leaves out the string's closing zero.
    for (int step = 0; step < steps; ++step) letters += kLetters[std::uniform_int_distribution<int>(0, 4)(random_)];
  }
  return plan;
}

ai::RoundPlan GreedyMarch::planRound(const GameState& state, int side, int steps, bool) {
  const int enemy = otherSide(side);
  const TextScreen board = boardOf(state);
  // The enemy's cities and capital: on the board, or under an army standing there.
  std::vector<std::pair<int, int>> targets;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const Cell cell = board.cell(row, column);
      // The glyph is tested first because an army's cell carries its side's colour in the
      // attribute, which must not be read as a terrain code.
      if (cell.character == glyph::kBlock && (cell.attribute == cityCode(enemy) || cell.attribute == capitalCode(enemy))) {
        targets.push_back({row, column});
      }
    }
  }
  // Armies of both sides are searched, since either may be covering such a field. An own army
  // standing on one finds a target at distance 0 and keeps it.
  for (int s = kRed; s <= kBlue; ++s) {
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      const Army& a = state.army(s, army);
      if (a.alive() && (a.terrainUnder == cityCode(enemy) || a.terrainUnder == capitalCode(enemy))) {
        targets.push_back({a.row, a.column});
      }
    }
  }
  ai::RoundPlan plan;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    const Army& self = state.army(side, army);
    if (!self.alive()) continue;
    // Without targets the army's own field remains the goal.
    int bestRow = self.row, bestColumn = self.column, best = 1 << 30;
    for (const auto& [row, column] : targets) {
      const int distance = std::abs(row - self.row) + std::abs(column - self.column);
      // The strict comparison keeps the first of equally near targets. From row 5, column 10 both
      // (4, 6) and (8, 12) are 5 away; if both are visible, (4, 6) wins because the board is read
      // from the top.
      if (distance < best) best = distance, bestRow = row, bestColumn = column;
    }
    plan.orders[static_cast<size_t>(army - 1)] = testing::routeTowards(self, bestRow, bestColumn, steps);
  }
  return plan;
}

namespace {

constexpr std::array<std::pair<char, std::pair<int, int>>, 4> kSteps = {{{'n', {-1, 0}}, {'s', {1, 0}}, {'w', {0, -1}}, {'o', {0, 1}}}};

int stepCost(int16_t code, bool flying) {
  if (flying) return 1;
  return code == terrain::kForest ? 2 : code == terrain::kMountain ? 3 : 1;
}

// The cheapest cost from every field to the nearest of `targets`.
std::vector<int> costsTo(const ai::Terrain& land, const std::vector<int>& targets, bool flying) {
  // The start value stands for "not reached" and leaves room to add a step without overflowing an
  // int.
  std::vector<int> cost(ai::kBoardFields, 1 << 30);
  using Entry = std::pair<int, int>;
  std::vector<Entry> heap;
  for (const int target : targets) {
    cost[static_cast<size_t>(target)] = 0;
    heap.push_back({0, target});
  }
  // The standard heap puts its largest entry first; the reversed comparison brings the cheapest to
  // the front.
  auto greater = [](const Entry& a, const Entry& b) { return a > b; };
  std::make_heap(heap.begin(), heap.end(), greater);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), greater);
    const auto [d, field] = heap.back();
    heap.pop_back();
    // A field is pushed again whenever its cost falls, and the older, dearer entries stay in the
    // heap; they are dropped here.
    if (d != cost[static_cast<size_t>(field)]) continue;
    const int row = field / ai::kBoardColumns + kFirstRow, column = field % ai::kBoardColumns + kFirstColumn;
    // The search runs backwards, so the price is that of entering this field, paid by the
    // neighbour coming from outside. With a goal on open land, a forest beside it costs 1 and an
    // open field behind that forest 1 + 2 = 3.
    const int enter = stepCost(land[static_cast<size_t>(field)], flying);
    for (const auto& [letter, delta] : kSteps) {
      // The delta is subtracted to find the field from which this letter leads here.
      const int fromRow = row - delta.first, fromColumn = column - delta.second;
      if (!isBoardField(fromRow, fromColumn)) continue;
      const size_t from = static_cast<size_t>(ai::fieldIndex(fromRow, fromColumn));
      if (d + enter < cost[from]) {
        cost[from] = d + enter;
        heap.push_back({cost[from], static_cast<int>(from)});
        std::push_heap(heap.begin(), heap.end(), greater);
      }
    }
  }
  return cost;
}

// The letters down the cost map from (row, column), standing once there.
std::string routeDown(const ai::Terrain& land, const std::vector<int>& cost, int row, int column, int steps, bool flying) {
  std::string letters;
  for (int step = 0; step < steps; ++step) {
    const int here = cost[static_cast<size_t>(ai::fieldIndex(row, column))];
    char chosen = '0';
    for (const auto& [letter, delta] : kSteps) {
      const int r = row + delta.first, c = column + delta.second;
      if (!isBoardField(r, c)) continue;
      const size_t to = static_cast<size_t>(ai::fieldIndex(r, c));
      // A neighbour lies on a cheapest way exactly when its cost plus the step onto it gives the
      // cost here. On the goal the letter stays 0. With no goal at all each cost keeps its start
      // value, no sum matches, and the army stands.
      if (here != 0 && cost[to] + stepCost(land[to], flying) == here) {
        chosen = letter;
        row = r, column = c;
        break;
      }
    }
    letters += chosen;
  }
  return letters;
}

double meanMotivation(const GameState& state, int side) {
  double sum = 0;
  int alive = 0;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    if (state.army(side, army).alive()) sum += state.army(side, army).motivation, ++alive;
  }
  // A side without living armies counts as 0 and avoids the division.
  return alive == 0 ? 0 : sum / alive;
}

}  // namespace

ai::RoundPlan CityFirst::planRound(const GameState& state, int side, int steps, bool) {
  const int enemy = otherSide(side);
  const ai::Terrain land = ai::terrainOf(state);
  std::vector<int> enemyCities, enemyCapital, ownCapital;
  for (int field = 0; field < ai::kBoardFields; ++field) {
    const int16_t code = land[static_cast<size_t>(field)];
    if (code == cityCode(enemy)) enemyCities.push_back(field);
    if (code == capitalCode(enemy)) enemyCapital.push_back(field);
    if (code == capitalCode(side)) ownCapital.push_back(field);
  }
  // Means of 6.5 against 3.5 differ by exactly 3 and already start the storm. It is decided anew
  // each round, so the armies turn back to the cities if the lead shrinks.
  const bool storm = enemyCities.empty() || meanMotivation(state, side) - meanMotivation(state, enemy) >= 3;
  const std::vector<int>& goal = storm || enemyCities.empty() ? enemyCapital : enemyCities;
  // Both maps are computed once and shared by the marching armies. Armies in the way are not part
  // of the cost.
  const std::vector<int> walking = costsTo(land, goal, false);
  const std::vector<int> flying = costsTo(land, goal, true);

  ai::RoundPlan plan;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    const Army& self = state.army(side, army);
    if (!self.alive()) continue;
    std::string& letters = plan.orders[static_cast<size_t>(army - 1)];
    if (army == kKing || army == kMagician) {
      letters.assign(static_cast<size_t>(steps), '0');
    } else if (army >= 21 && army <= 24 && !ownCapital.empty()) {
      const int capital = ownCapital.front();
      // Army 21 takes the first entry of kSteps, north, and army 24 the last, east; reordering
      // kSteps would move the guards as well as change the ties.
      const auto& delta = kSteps[static_cast<size_t>(army - 21)].second;
      const int row = capital / ai::kBoardColumns + kFirstRow + delta.first;
      const int column = capital % ai::kBoardColumns + kFirstColumn + delta.second;
      // A capital at the board's edge lacks a neighbour on that side, and the guard meant for it
      // stays where it is.
      if (!isBoardField(row, column)) {
        letters.assign(static_cast<size_t>(steps), '0');
        continue;
      }
      // Each guard needs a map of its own because its goal is a single field that no other guard
      // shares.
      letters = routeDown(land, costsTo(land, {ai::fieldIndex(row, column)}, false), self.row, self.column, steps, false);
    } else {
      // Also reached by armies 21 to 24 when their side has no capital: they then march with the
      // rest.
      const bool dragons = army == kDragons;
      letters = routeDown(land, dragons ? flying : walking, self.row, self.column, steps, dragons);
    }
  }
  return plan;
}

}  // namespace tarvos::arena
