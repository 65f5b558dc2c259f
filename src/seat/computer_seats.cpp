// computer_seats.cpp: the computer's keys, its pace, and its answers to the game's waits.
#include "seat/computer_seats.h"

#include <algorithm>
#include <utility>

#include "battle/orders.h"

namespace tarvos {

uint64_t computerSeed(uint64_t gameSeed, int side) {
  // splitmix64 of the seed and the side: far from the game's own sequence of the same seed.
  uint64_t z = gameSeed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(side + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::string spellKeys(const std::optional<ai::SpellPlan>& spell) {
  if (!spell) return "n\r";
  std::string keys = "j\r";
  keys.append(static_cast<size_t>(spell->row - kFirstRow), '2');
  keys.append(static_cast<size_t>(spell->column - kFirstColumn), '6');
  keys += spell->letter;
  return keys;
}

ComputerSeats::ComputerSeats(Game& game, std::array<Commander*, 2> commanders, Timing timing)
    : game_(game), commanders_(commanders), timing_(timing) {
  game_.keys.addSource(*this);
}

ComputerSeats::~ComputerSeats() { game_.keys.removeSource(*this); }

void ComputerSeats::ask(const Question& question) {
  switch (question.kind) {
    case Question::Kind::KingName:
      if (plays(question.side)) typeKingName(question.side);
      inWar_ = true;
      break;
    case Question::Kind::Orders:
      if (plays(question.side)) typeOrders(question.side);
      break;
    case Question::Kind::Spell:
      if (plays(question.side)) typeSpell(question.side);
      break;
    case Question::Kind::WarBegins:
      inWar_ = true;
      break;
    case Question::Kind::TurnEnds:
    case Question::Kind::WarEnds:
      break;
    case Question::Kind::WarWait:
      // With the computer on both sides the war goes on by itself: nobody reads the story
      // or the reports, and nothing is saved.
      if (inWar_ && playsBoth()) warWaitAnswered_ = true;
      break;
  }
}

void ComputerSeats::takeTypedAhead() {
  while (game_.pace.pollKey()) hurried_ = true;
}

void ComputerSeats::typeKingName(int side) {
  takeTypedAhead();
  // Playing both sides, the computer tells its two kings apart; it names them in the
  // players' edition.
  type(game_.tr(playsBoth() && side == kBlue ? N_("Maschine") : N_("Rechner")) + "\r");
}

void ComputerSeats::typeOrders(int side) {
  hurried_ = false;
  typingOrders_ = false;
  takeTypedAhead();
  const GameState& state = game_.state;
  const int steps = state.stepsThisRound;
  // Red gives his orders first: the blue king has seen them when his turn comes.
  const ai::RoundPlan plan = commanders_[static_cast<size_t>(side - 1)]->planRound(state, side, steps, side == kBlue);
  // The key that ends the wait under the king's banner, unless such waits answer themselves.
  if (!playsBoth()) type(" ");
  const size_t keysBefore = queue_.size();
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    if (!state.army(side, army).alive()) continue;
    std::string letters = plan.orders[static_cast<size_t>(army - 1)];
    // Whole orders whatever the plan holds: a wrong letter would wait for the person.
    letters.resize(static_cast<size_t>(steps), kStandStill);
    for (char& letter : letters) {
      if (!isOrderLetter(letter)) letter = kStandStill;
    }
    type(letters);
  }
  orderLetters_ = queue_.size() - keysBefore;
}

void ComputerSeats::typeSpell(int side) {
  hurried_ = false;
  typingOrders_ = false;
  orderLetters_ = 0;
  takeTypedAhead();
  std::optional<ai::SpellPlan> spell = commanders_[static_cast<size_t>(side - 1)]->planSpell(game_.state, side);
  // A spell that the field does not allow would leave the cursor waiting for the person.
  if (spell && (!isBoardField(spell->row, spell->column) ||
                !fieldAfterSpell(spell->letter, game_.text().cell(spell->row, spell->column)))) {
    spell.reset();
  }
  type(spellKeys(spell));
}

std::optional<Key> ComputerSeats::nextKey() {
  if (warWaitAnswered_) {
    warWaitAnswered_ = false;
    game_.pace.pause(timing_.waitSeconds);
    // With both sides the king's call is one of the waits that answer themselves.
    if (orderLetters_ > 0) typingOrders_ = true;
    return " ";
  }
  if (queue_.empty()) return std::nullopt;
  if (!hurried_ && game_.pace.pauseUntilKey(keySeconds())) hurried_ = true;
  Key key = queue_.front();
  queue_.pop_front();
  // The first key of the orders answers the king's call; the letters follow it.
  if (orderLetters_ > 0) typingOrders_ = true;
  if (queue_.empty()) {
    typingOrders_ = false;
    orderLetters_ = 0;
  }
  return key;
}

double ComputerSeats::keySeconds() const {
  if (!typingOrders_ || game_.pace.pace() != Pace::Fast) return timing_.keySeconds;
  return std::min(timing_.keySeconds, timing_.fastOrdersSeconds / static_cast<double>(orderLetters_) / paceShare(Pace::Fast));
}

void ComputerSeats::pause(PaceLayer& pace, double seconds) {
  if (queue_.empty()) return pace.pause(seconds);
  if (hurried_) return;
  // The panels' flashing: each panel shows, the letters come at once after it.
  if (typingOrders_ && pace.pace() == Pace::Fast) return;
  if (pace.pauseUntilKey(seconds)) hurried_ = true;
}

void ComputerSeats::type(std::string_view keys) {
  for (const char key : keys) queue_.push_back(Key(1, key));
}

}  // namespace tarvos
