// generated_worlds.cpp: landscapes of clustered forests and mountains, each side's cities and
// capital on its own half, the armies placed on free open land of their half.
#include "arena/generated_worlds.h"

#include <array>
#include <map>
#include <random>

namespace tarvos::arena {
namespace {

// Builds a world by copying the model, clearing its landscape and filling it again in a fixed
// order: capitals and cities, then forests and mountains, then the armies on what is still open.
// All draws come from one generator, so one more draw, or two swapped, changes everything that
// follows for the same seed. The middle column belongs to neither half; with columns 1 to 39 it
// would be 20, leaving 1 to 19 and 21 to 39.
constexpr int kMiddleColumn = (kFirstColumn + kLastColumn) / 2;

struct Half {
  int firstColumn;
  int lastColumn;
};
Half halfOf(int side) {
  return side == kRed ? Half{kFirstColumn, kMiddleColumn - 1} : Half{kMiddleColumn + 1, kLastColumn};
}

}  // namespace

GameState generateWorld(const GameState& model, uint64_t seed) {
  std::mt19937_64 random(seed);
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Terrain codes the model does not have read as 0 here, so nothing of that kind is placed.
  std::map<int16_t, int> amount;
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column) ++amount[model.terrainMap.at(column, row)];
  }
  GameState world = model;
  world.terrainMap.clear();
  auto open = [&](int row, int column) { return world.terrainMap.at(column, row) == terrain::kOpenLand; };
  auto placeOnHalf = [&](int side, int16_t code) {
    const Half half = halfOf(side);
    // Draws again until an open field turns up, so each open field of the half is equally likely.
    // The half must still have one, or the loop would not end.
    for (;;) {
      const int row = between(kFirstRow, kLastRow);
      const int column = between(half.firstColumn, half.lastColumn);
      if (!open(row, column)) continue;
      world.terrainMap.at(column, row) = code;
      return std::pair{row, column};
    }
  };
  std::array<std::pair<int, int>, 2> capitals{};
  for (int side = kRed; side <= kBlue; ++side) {
    capitals[static_cast<size_t>(side - 1)] = placeOnHalf(side, capitalCode(side));
    for (int city = 0; city < amount[cityCode(side)]; ++city) placeOnHalf(side, cityCode(side));
  }
  // Forests and mountains grow in clumps of a few fields, as a world editor draws them.
  for (const int16_t code : {terrain::kForest, terrain::kMountain}) {
    int left = amount[code];
    while (left > 0) {
      int row = between(kFirstRow, kLastRow);
      int column = between(kFirstColumn, kLastColumn);
      // A random walk of 3 to 10 steps. Steps over occupied fields use up size but not left, so
      // clumps may come out smaller while the total stays exact.
      for (int size = between(3, 10); size > 0 && left > 0; --size) {
        if (open(row, column)) {
          world.terrainMap.at(column, row) = code;
          --left;
        }
        const int direction = between(0, 3);
        const int nextRow = row + (direction == 0 ? -1 : direction == 1 ? 1 : 0);
        const int nextColumn = column + (direction == 2 ? -1 : direction == 3 ? 1 : 0);
        // A step off the board is dropped and the walk goes on from where it stands.
        if (isBoardField(nextRow, nextColumn)) row = nextRow, column = nextColumn;
      }
    }
  }
  // Indexed by the board's own row and column numbers, hence the extra element.
  std::array<std::array<bool, kLastColumn + 1>, kLastRow + 1> taken{};
  for (int side = kRed; side <= kBlue; ++side) {
    const Half half = halfOf(side);
    for (int number = 1; number <= kArmiesPerSide; ++number) {
      Army& army = world.army(side, number);
      int row = 0, column = 0;
      if (number == kKing) {
        // The king starts on his capital, as in the shipped worlds.
        std::tie(row, column) = capitals[static_cast<size_t>(side - 1)];
      } else {
        do {
          row = between(kFirstRow, kLastRow);
          column = between(half.firstColumn, half.lastColumn);
        } while (!open(row, column) || taken[static_cast<size_t>(row)][static_cast<size_t>(column)]);
      }
      taken[static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
      army.row = static_cast<int16_t>(row);
      army.column = static_cast<int16_t>(column);
      // Needs the finished map: the king gets his capital's code here, the other armies open land.
      army.terrainUnder = world.terrainMap.at(column, row);
    }
  }
  return world;
}

}  // namespace tarvos::arena
