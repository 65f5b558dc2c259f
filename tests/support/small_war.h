// small_war.h: a small war for whole-game tests: a few armies a side on open land, one
// city each besides the capitals, and what the kings order in it.
#pragma once

#include <string>

#include "state/game.h"
#include "state/world_file.h"
#include "support/armies.h"
#include "support/auto_player.h"

namespace tarvos::testing {

inline constexpr int kRedCityRow = 10, kRedCityColumn = 15;
inline constexpr int kBlueCityRow = 5, kBlueCityColumn = 40;
inline constexpr int kBlueCapitalRow = 10, kBlueCapitalColumn = 70;

// A small war: a few armies a side on open land with one city each besides the capitals.
inline std::string smallWarWorld() {
  GameState world;
  loadArmyRoster(world);
  for (int side = kRed; side <= kBlue; ++side) {
    for (int number = 1; number <= kArmiesPerSide; ++number) placeArmy(world, side, number, kFirstRow, kFirstColumn, 0);
  }
  placeArmy(world, kRed, kKing, 10, 6, 25, 9);
  placeArmy(world, kRed, kMagician, 14, 5, 10, 6);
  placeArmy(world, kRed, 7, 5, 30, 60, 9);   // the knights that take the blue city and then the capital
  placeArmy(world, kRed, 9, 12, 35, 60, 5);  // soldiers that meet the blue soldiers
  placeArmy(world, kBlue, kKing, 10, 72, 25, 9);
  placeArmy(world, kBlue, 9, 12, 45, 60, 5);
  placeArmy(world, kBlue, 10, 14, 45, 30, 3);
  world.terrainMap.at(5, 10) = terrain::kRedCapital;
  world.terrainMap.at(kRedCityColumn, kRedCityRow) = terrain::kRedCity;
  world.terrainMap.at(kBlueCityColumn, kBlueCityRow) = terrain::kBlueCity;
  world.terrainMap.at(kBlueCapitalColumn, kBlueCapitalRow) = terrain::kBlueCapital;
  world.terrainMap.at(60, 3) = terrain::kBlueCity;
  for (int line = 1; line <= kStoryLines; ++line) world.story[line] = "Kleiner Krieg , Zeile " + std::to_string(line);
  return encodeWorld(world);
}

// What the kings order: the red king moves his capital to the red city, the knights take
// the blue city and from round 9 on go for the blue capital, the soldiers seek each other.
inline std::string smallWarPlan(Game& game, int side, int army, int steps) {
  const GameState& state = game.state;
  const Army& self = state.army(side, army);
  if (side == kRed && army == kKing) return routeTowards(self, kRedCityRow, kRedCityColumn, steps);
  if (side == kRed && army == 7) {
    const bool cityTaken = game.text().attributeAt(kBlueCityRow, kBlueCityColumn) == terrain::kRedCity ||
                           self.terrainUnder == terrain::kRedCity;
    if (!cityTaken) return routeTowards(self, kBlueCityRow, kBlueCityColumn, steps);
    if (state.roundNumber < 9) return "";
    if (self.row != kBlueCapitalRow) return routeTowards(self, kBlueCapitalRow, self.column, steps);
    return routeTowards(self, kBlueCapitalRow, kBlueCapitalColumn, steps);
  }
  if (army == 9 || army == 10) {
    const Army& enemy = state.army(otherSide(side), 9).alive() ? state.army(otherSide(side), 9) : state.army(otherSide(side), 10);
    if (!enemy.alive()) return "";
    return routeTowards(self, enemy.row, enemy.column, steps);
  }
  return "";  // the magician and the blue king stand still
}

}  // namespace tarvos::testing
