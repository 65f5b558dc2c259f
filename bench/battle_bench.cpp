// battle_bench.cpp: how long one battle takes to work out, without its screen and its waits.
#include <benchmark/benchmark.h>

#include "battle/combat.h"
#include "platform/directory_files.h"
#include "platform/headless/headless.h"
#include "screen/board.h"
#include "state/chance.h"
#include "state/game.h"

namespace tarvos {
namespace {

constexpr int kSoldiers = 9;
constexpr int kKnights = 7;

struct BattleField {
  BattleField()
      : frontend(screens, HeadlessFrontend::Options{}),
        random(20240101),
        game(Platform{screens, frontend, frontend, frontend, files}, random) {
    loadArmyRoster(game.state);
    game.state.resetOrders();
    drawBoardFrame(game);
    setField(game, 8, 10, 219, 2);  // the attacker on forest
    setField(game, 8, 11, 219, 1);  // the defender in its own city
    game.state.army(kRed, kGeneral) = makeArmy(kGeneral, 9, 9);
    drawArmy(game, kRed, kGeneral);
    game.state.army(kRed, kKnights) = makeArmy(kKnights, 8, 10);
    game.state.army(kBlue, kSoldiers) = makeArmy(kSoldiers, 8, 11);
    drawArmy(game, kRed, kKnights);
    drawArmy(game, kBlue, kSoldiers);
  }

  Army makeArmy(int number, int row, int column) {
    Army army = game.state.army(kRed, number);
    army.count = 100;
    army.motivation = 6.5f;
    army.row = static_cast<int16_t>(row);
    army.column = static_cast<int16_t>(column);
    return army;
  }

  // Puts both armies back as they stood before the battle, with their orders.
  void setUp() {
    eraseArmy(game, kBlue, kSoldiers);
    eraseArmy(game, kRed, kKnights);
    for (const auto& [side, number, column] : {std::tuple{kRed, kKnights, 10}, std::tuple{kBlue, kSoldiers, 11}}) {
      Army& army = game.state.army(side, number);
      army.count = 100;
      army.motivation = 6.5f;
      army.row = 8;
      army.column = static_cast<int16_t>(column);
      drawArmy(game, side, number);
      for (int step = 1; step <= kMaxSteps; ++step) game.state.order(side, number, step) = 'o';
    }
  }

  Screens screens;
  HeadlessFrontend frontend;
  MemoryFiles files;
  SeededRandom random;
  Game game;
  // The red knights step east onto the blue soldiers, in the round's first step.
  const StepTarget attack{kRed, kKnights, 1, 0, 1};
};

// Bonuses, values, outcome, consequences with the retreat on the board, and the losses.
void BM_OneBattleResolved(benchmark::State& state) {
  BattleField field;
  for (auto _ : state) {
    field.setUp();
    Battle battle = prepareBattle(field.game, field.attack, kSoldiers);
    computeBattleValues(field.game, battle);
    decideBattle(battle);
    applyConsequences(field.game, battle, field.attack.step);
    applyLosses(field.game, battle);
    benchmark::DoNotOptimize(battle);
  }
}
BENCHMARK(BM_OneBattleResolved);

// Putting the armies back alone, to tell it apart from the battle.
void BM_BattleSetUpOnly(benchmark::State& state) {
  BattleField field;
  for (auto _ : state) {
    field.setUp();
    benchmark::DoNotOptimize(field.game.state);
  }
}
BENCHMARK(BM_BattleSetUpOnly);

}  // namespace
}  // namespace tarvos
