// rollout.h: a war played on in the planner's head. It holds a game of its own, on screens
// nobody sees, and plays rounds of given orders through the movement phase with the game's
// real rules: forests, mountains, battles, cities and capitals, each with its own chances.
#pragma once

#include <cstdint>
#include <memory>

#include "ai/planner.h"
#include "state/game_state.h"

namespace tarvos::ai {

class Rollout {
 public:
  // What a trial makes of the messages the movement phase prints below the board: nobody
  // reads them, so they are dropped, unless asked for (a test compares the two).
  enum class Messages { Dropped, Painted };

  // The war as it stands, its landscape too; `seed` draws its chances.
  Rollout(const GameState& state, uint64_t seed, Messages messages = Messages::Dropped);
  // No war yet: restart() gives it one.
  explicit Rollout(Messages messages = Messages::Dropped);
  ~Rollout();
  Rollout(const Rollout&) = delete;
  Rollout& operator=(const Rollout&) = delete;
  // Begins again from this war with the chances of `seed`, just as a new rollout would,
  // on the same screens: a search plays many trials one after the other.
  void restart(const GameState& state, uint64_t seed);

  // Plays the next round with these orders (no spells); returns the side that took the
  // other's capital, or 0.
  int playRound(const RoundPlan& red, const RoundPlan& blue);

  const GameState& state() const;
  Terrain terrain() const;
  // The steps of the next round.
  int nextSteps() const;

 private:
  struct Sandbox;
  std::unique_ptr<Sandbox> sandbox_;
};

}  // namespace tarvos::ai
