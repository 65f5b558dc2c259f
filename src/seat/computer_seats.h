// computer_seats.h: the computer at the keyboard. It plays one side or both through the very
// screens and key handling a person uses: the plans of the planning become keys that it types
// at a pace a watcher can follow, and with both sides it also answers the war's own waits.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ai/planner.h"
#include "pace/key_pipeline.h"
#include "platform/platform.h"
#include "state/game.h"

namespace tarvos {

// What works out a side's orders and spell. The computer king is one; the arena has others.
class Commander {
 public:
  virtual ~Commander() = default;
  virtual ai::RoundPlan planRound(const GameState& state, int side, int steps, bool enemyOrdersKnown) = 0;
  virtual std::optional<ai::SpellPlan> planSpell(const GameState& state, int side) = 0;
};

// The computer king plans from the war's state and never looks at the other king's orders,
// known or not.
class ComputerKing final : public Commander {
 public:
  explicit ComputerKing(uint64_t seed, ai::Level level = ai::Level::Normal) : planner_(seed, level) {}
  ai::RoundPlan planRound(const GameState& state, int side, int steps, bool) override {
    return planner_.planRound(state, side, steps);
  }
  std::optional<ai::SpellPlan> planSpell(const GameState& state, int side) override {
    return planner_.planSpell(state, side);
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

// The computer's kings as a source of keys: before each question of a side it plays (its
// king's name, the orders, the spell) it works out the answer and types it at the game's key
// waits, a key every so often that a watcher can follow, at the pace of the war; a key of the
// person meanwhile lets the rest of the answer come at once. Playing both sides it also
// answers the war's own waits after a short pause. It sits above the pace layer: Tab never
// reaches it, and its waits are paced like every other.
class ComputerSeats final : public KeySource {
 public:
  struct Timing {
    double keySeconds = 0.05;  // between two keys the computer types
    double waitSeconds = 1.0;  // before it answers a wait of the war
    // At the fast pace, the letters of one king's orders all come within this time, and
    // its army panels do not flash: a war against the computer at fast is no wait.
    double fastOrdersSeconds = 1.5;
  };

  // commanders[0] plays red, [1] blue; nullptr leaves the side to the person. The seats
  // answer the questions of this game, whose keys they take.
  ComputerSeats(Game& game, std::array<Commander*, 2> commanders, Timing timing);
  ComputerSeats(const ComputerSeats&) = delete;
  ComputerSeats& operator=(const ComputerSeats&) = delete;
  ~ComputerSeats() override;

  // KeySource
  void ask(const Question& question) override;
  std::optional<Key> nextKey() override;
  bool answering() const override { return warWaitAnswered_ || !queue_.empty(); }
  // While it types, a key of the person cuts every pause short, and the pauses left with it;
  // at the fast pace the panels of its orders stand without flashing.
  void pause(PaceLayer& pace, double seconds) override;

  size_t keysQueued() const { return queue_.size(); }

 private:
  bool plays(int side) const { return side >= kRed && side <= kBlue && commanders_[static_cast<size_t>(side - 1)] != nullptr; }
  bool playsBoth() const { return plays(kRed) && plays(kBlue); }
  void typeKingName(int side);
  void typeOrders(int side);
  void typeSpell(int side);
  void type(std::string_view keys);
  // The time before its next key, before the pace's share of it.
  double keySeconds() const;
  // Keys the person typed before the computer's turn would be read in the middle of its
  // answer; they count as a key pressed while it types.
  void takeTypedAhead();

  Game& game_;
  std::array<Commander*, 2> commanders_;
  Timing timing_;
  std::deque<Key> queue_;
  bool hurried_ = false;
  // Its orders are being typed: the king's call is answered, the letters come.
  bool typingOrders_ = false;
  size_t orderLetters_ = 0;
  bool inWar_ = false;
  bool warWaitAnswered_ = false;
};

}  // namespace tarvos
