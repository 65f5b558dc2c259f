// search.h: the hard king's search army by army. It takes a whole plan for the round and the
// enemy's likely plan, and for each army where it matters (near an enemy or an enemy city) it
// tries a few other routes, keeping one where trials of the round with the real rules leave
// the war better. Everything is counted in trials, never in time.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "ai/planner.h"
#include "ai/rollout.h"
#include "state/game_state.h"

namespace tarvos::ai {

double meanMotivation(const GameState& state, int side);

// How the war stands for `side` after a trial: a won or lost war above everything; then the
// lead in motivation, which every battle feels, the cities, the men, and the king alive.
double judge(const Rollout& trial, int side, int winner);

// What the round after a trial's last is likely to bring `side`, which the trial no longer
// plays: the cities an enemy army is nearer to than every own one change hands, and a capital
// left open beside an enemy army falls, a war decided then, after `played` rounds.
double nextRoundThreats(const GameState& state, const Terrain& land, int side, int played);

// The plan a side would make for a round of a trial (both sides' planning after the first).
using PlanMaker = std::function<RoundPlan(const GameState& state, int side, int steps, std::mt19937_64& random)>;

// How a trial ended: the side that took the other's capital (0: neither) and the rounds
// played.
struct TrialEnd {
  int winner = 0;
  int rounds = 0;
};

// A trial of the war from `state` under the chances of `chance`, played on `trial`: the
// round with the orders given, then while the war lasts up to `rounds` rounds in all, in
// which each side, `side` first, gives the orders `later` plans for it.
TrialEnd playTrial(Rollout& trial, const GameState& state, uint64_t chance, int side, const RoundPlan& mine,
                   const RoundPlan& theirs, int rounds, const PlanMaker& later);

// `plan` improved army by army against `enemyPlan`, the orders the enemy is expected to give.
RoundPlan improveArmyByArmy(const GameState& state, int side, int steps, RoundPlan plan, const RoundPlan& enemyPlan,
                            const PlanMaker& later, const ArmySearch& budget, std::mt19937_64& random);

}  // namespace tarvos::ai
