// opponents.cpp: random letters and the greedy walk.
#include "arena/opponents.h"

#include "support/auto_player.h"

#include <cstdlib>
#include <vector>

namespace tarvos::arena {

ai::RoundPlan RandomOrders::planRound(const GameState& state, const TextScreen&, int side, int steps, bool) {
  static constexpr char kLetters[] = "nswo0";
  ai::RoundPlan plan;
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    if (!state.army(side, army).alive()) continue;
    std::string& letters = plan.orders[static_cast<size_t>(army - 1)];
    for (int step = 0; step < steps; ++step) letters += kLetters[std::uniform_int_distribution<int>(0, 4)(random_)];
  }
  return plan;
}

ai::RoundPlan GreedyMarch::planRound(const GameState& state, const TextScreen& board, int side, int steps, bool) {
  const int enemy = otherSide(side);
  // The enemy's cities and capital: on the board, or under an army standing there.
  std::vector<std::pair<int, int>> targets;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) {
      const Cell cell = board.cell(row, column);
      if (cell.character == glyph::kBlock && (cell.attribute == cityCode(enemy) || cell.attribute == capitalCode(enemy))) {
        targets.push_back({row, column});
      }
    }
  }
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
    int bestRow = self.row, bestColumn = self.column, best = 1 << 30;
    for (const auto& [row, column] : targets) {
      const int distance = std::abs(row - self.row) + std::abs(column - self.column);
      if (distance < best) best = distance, bestRow = row, bestColumn = column;
    }
    plan.orders[static_cast<size_t>(army - 1)] = testing::routeTowards(self, bestRow, bestColumn, steps);
  }
  return plan;
}

}  // namespace tarvos::arena
