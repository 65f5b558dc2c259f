// computer_seats.h: the computer at the keyboard. It plays one side or both through the very
// screens and key handling a person uses: the plans of the planning become keys that it types
// at a pace a watcher can follow, and with both sides it also answers the game's own waits.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ai/planner.h"
#include "pace/pace.h"
#include "platform/platform.h"
#include "state/game.h"
#include "state/seats.h"

namespace tarvos {

// What works out a side's orders and spell. The computer king is one; the arena has others.
class Commander {
 public:
  virtual ~Commander() = default;
  virtual ai::RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps,
                                  bool enemyOrdersKnown) = 0;
  virtual std::optional<ai::SpellPlan> planSpell(const GameState& state, const TextScreen& board, int side) = 0;
};

// The computer king plans from the landscape as the board shows it and never looks at the
// other king's orders, known or not.
class ComputerKing final : public Commander {
 public:
  explicit ComputerKing(uint64_t seed, ai::Level level = ai::Level::Normal) : planner_(seed, level) {}
  ai::RoundPlan planRound(const GameState& state, const TextScreen& board, int side, int steps, bool) override {
    return planner_.planRound(state, ai::terrainOfBoard(state, board), side, steps);
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, const TextScreen& board, int side) override {
    return planner_.planSpell(state, ai::terrainOfBoard(state, board), side);
  }

 private:
  ai::Planner planner_;
};

// The seed of a side's computer king, drawn from the game's seed but apart from the game's
// own random stream, so that thinking never changes a draw of the game.
uint64_t computerSeed(uint64_t gameSeed, int side);

// The keys that cast a spell: "j", Enter, the cursor from the top-left field to the target,
// the letter. Declining is "n" and Enter.
std::string spellKeys(const std::optional<ai::SpellPlan>& spell);

class ComputerSeats final : public Seats, public Keyboard, public Clock {
 public:
  struct Timing {
    double keySeconds = 0.05;  // between two keys the computer types
    double waitSeconds = 1.0;  // before it answers a wait of the game
  };

  // commanders[0] plays red, [1] blue; nullptr leaves the side to the person.
  ComputerSeats(Keyboard& keyboard, Clock& clock, std::array<Commander*, 2> commanders, Timing timing);

  // Seats
  bool computerPlays(int side) const override { return commanders_[static_cast<size_t>(side - 1)] != nullptr; }
  void typeKingName(Game& game, int side) override;
  void typeOrders(Game& game, int side) override;
  void typeSpell(Game& game, int side) override;
  void gameBegins() override { inGame_ = true; }
  bool answersGameWaits() const override { return inGame_ && computerPlays(kRed) && computerPlays(kBlue); }
  Key answerGameWait(Game& game) override;

  // Keyboard: the computer's keys while it types, else the person's.
  std::optional<Key> pollKey() override;
  Key waitKey() override;
  // Clock: while the computer types, a key of the person cuts every pause short.
  DateTime now() override { return clock_.now(); }
  void pause(double seconds) override;
  double pauseUntilKeyTyped(double seconds) override;

  size_t keysQueued() const { return queue_.size(); }
  // The computer types and answers at the pace of the war the players chose.
  void followPace(const PaceLayer& pace) { pace_ = &pace; }

 private:
  void type(std::string_view keys);
  void takeTypedAhead(Game& game);
  // Takes a key the person pressed; from then on the computer types at once.
  void noticePerson();
  double paced(double seconds) const { return pace_ == nullptr ? seconds : seconds * paceShare(pace_->pace()); }

  Keyboard& keyboard_;
  Clock& clock_;
  std::array<Commander*, 2> commanders_;
  Timing timing_;
  const PaceLayer* pace_ = nullptr;
  std::deque<Key> queue_;
  bool hurried_ = false;
  // Tab switches the pace, also while the computer types; it is kept for the pace layer.
  std::optional<Key> paceKey_;
  bool inGame_ = false;
};

}  // namespace tarvos
