// computer_seats.cpp: the computer's keys, its pace, and its answers to the game's waits.
#include "seat/computer_seats.h"

#include <utility>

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

ComputerSeats::ComputerSeats(Keyboard& keyboard, Clock& clock, std::array<Commander*, 2> commanders, Timing timing)
    : keyboard_(keyboard), clock_(clock), commanders_(commanders), timing_(timing) {}

void ComputerSeats::takeTypedAhead(Game& game) {
  // Keys the person typed before the computer's turn would be read in the middle of its
  // answer; they count as a key pressed while it types.
  while (game.platform.keyboard.pollKey()) hurried_ = true;
}

void ComputerSeats::typeKingName(Game& game, int side) {
  takeTypedAhead(game);
  // Playing both sides, the computer tells its two kings apart; it names them in the
  // players' edition.
  const bool both = computerPlays(kRed) && computerPlays(kBlue);
  type(game.tr(both && side == kBlue ? N_("Maschine") : N_("Rechner")) + "\r");
  inGame_ = true;
}

void ComputerSeats::typeOrders(Game& game, int side) {
  hurried_ = false;
  takeTypedAhead(game);
  const GameState& state = game.state;
  const int steps = state.stepsThisRound;
  // Red gives his orders first: the blue king has seen them when his turn comes.
  const ai::RoundPlan plan = commanders_[static_cast<size_t>(side - 1)]->planRound(
      state, game.text(), side, steps, side == kBlue);
  // The key that ends the wait under the king's banner, unless such waits answer themselves.
  if (!answersGameWaits()) type(" ");
  for (int army = 1; army <= kArmiesPerSide; ++army) {
    if (!state.army(side, army).alive()) continue;
    std::string letters = plan.orders[static_cast<size_t>(army - 1)];
    // Whole orders whatever the plan holds: a wrong letter would wait for the person.
    letters.resize(static_cast<size_t>(steps), '0');
    for (char& letter : letters) {
      if (letter != 'n' && letter != 's' && letter != 'w' && letter != 'o') letter = '0';
    }
    type(letters);
  }
}

void ComputerSeats::typeSpell(Game& game, int side) {
  hurried_ = false;
  takeTypedAhead(game);
  std::optional<ai::SpellPlan> spell =
      commanders_[static_cast<size_t>(side - 1)]->planSpell(game.state, game.text(), side);
  if (spell) {
    // A spell that the field does not allow would leave the cursor waiting for the person.
    if (!isBoardField(spell->row, spell->column)) spell.reset();
  }
  if (spell) {
    const Cell field = game.text().cell(spell->row, spell->column);
    const bool clears = spell->letter == 'n' && (field.attribute == terrain::kForest || field.attribute == terrain::kMountain) &&
                        field.character == glyph::kBlock;
    const bool plants = (spell->letter == 'w' || spell->letter == 'g') && field.character == glyph::kBlank;
    if (!clears && !plants) spell.reset();
  }
  type(spellKeys(spell));
}

Key ComputerSeats::answerGameWait(Game&) {
  clock_.pause(paced(timing_.waitSeconds));
  return " ";
}

std::optional<Key> ComputerSeats::pollKey() {
  if (paceKey_) return std::exchange(paceKey_, std::nullopt);
  return keyboard_.pollKey();
}

Key ComputerSeats::waitKey() {
  if (queue_.empty()) {
    if (const std::optional<Key> key = pollKey()) return *key;
    return keyboard_.waitKey();
  }
  if (!hurried_ && paced(timing_.keySeconds) > 0) {
    clock_.pause(paced(timing_.keySeconds));
    noticePerson();
  }
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void ComputerSeats::pause(double seconds) {
  if (queue_.empty()) return clock_.pause(seconds);
  if (hurried_) return;
  clock_.pause(seconds);
  noticePerson();
}

double ComputerSeats::pauseUntilKeyTyped(double seconds) {
  // While the computer types, a key of the person is its to notice, not the game's.
  if (!queue_.empty() || paceKey_) {
    pause(seconds);
    return 0;
  }
  return clock_.pauseUntilKeyTyped(seconds);
}

void ComputerSeats::type(std::string_view keys) {
  for (const char key : keys) queue_.push_back(Key(1, key));
}

void ComputerSeats::noticePerson() {
  const std::optional<Key> key = keyboard_.pollKey();
  if (!key) return;
  if (*key == kPaceKey) paceKey_ = key;
  else hurried_ = true;
}

}  // namespace tarvos
