// war_turns.h: what a war between two machines changes in the course of a round, beside the
// keys of its kings: which king gives his orders first, and giving up from afar. At one
// keyboard there is none, and red orders first.
#pragma once

#include <optional>

namespace tarvos {

struct Game;

class WarTurns {
 public:
  virtual ~WarTurns() = default;
  // The side whose king gives his orders first: online the king at this machine, while the
  // other's orders are not in yet.
  virtual int firstToOrder() const = 0;
  // The king at this machine gave up: the winner is the other, without asking.
  virtual std::optional<int> winnerOfGivingUp(Game& game) = 0;
  // The other king gave up instead of giving his orders: the winner.
  virtual std::optional<int> winnerByOtherGivingUp() const = 0;
};

}  // namespace tarvos
