// seats.h: who answers each side's questions: the person at the keyboard, or the computer,
// which types its answers as keys into the same key handling a person uses.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace tarvos {

struct Game;

class Seats {
 public:
  virtual ~Seats() = default;
  virtual bool computerPlays(int side) const = 0;
  // The computer of that side types the answer to the question that comes next: its king's
  // name, all orders of the round (with the key that ends the king's banner), or the spell.
  virtual void typeKingName(Game& game, int side) = 0;
  virtual void typeOrders(Game& game, int side) = 0;
  virtual void typeSpell(Game& game, int side) = 0;
  // A game is under way: from here on the computer may answer the game's own key waits.
  virtual void gameBegins() = 0;
  // True when the key waits of the game as a whole (story, battle reports, save prompt,
  // analysis) are answered without the person at the keyboard.
  virtual bool answersGameWaits() const = 0;
  // Answers such a wait after a short pause; the key it chose.
  virtual Key answerGameWait(Game& game) = 0;

  // Kings on two machines: each gives his turns (his name, his orders, his spell) on his own
  // machine, and the other machine plays them as the keys of his seat.
  // The side's question asked since typeKingName, typeOrders or typeSpell is answered.
  virtual void turnEnds(Game&, int /*side*/) {}
  // The side whose king gives his orders first: red at one keyboard, online the king at this
  // machine, while the other's orders are not in yet.
  virtual int firstToOrder() const { return 1; }
  // The king at this machine gave up: the winner is the other, without asking.
  virtual std::optional<int> winnerOfGivingUp(Game&) { return std::nullopt; }
  // The other king gave up instead of giving his orders: the winner.
  virtual std::optional<int> winnerByOtherGivingUp() const { return std::nullopt; }
};

}  // namespace tarvos
