// orders.h: the order letters and the steps they make, and where the magician's spell may
// fall: the rules that order entry, the movement, the computer's planning and its seat share.
#pragma once

#include <array>
#include <optional>

#include "platform/screens.h"
#include "state/game_state.h"

namespace tarvos {

// One order letter and the field it leads to: n north, s south, w west, o east (Ost), 0 stay.
struct Step {
  char letter;
  int rowDelta;
  int columnDelta;
};

inline constexpr char kStandStill = '0';
inline constexpr std::array<Step, 5> kSteps = {{
    {'n', -1, 0},
    {'s', 1, 0},
    {'w', 0, -1},
    {'o', 0, 1},
    {kStandStill, 0, 0},
}};

// The step of an order letter; nothing for a key that is no order.
std::optional<Step> stepOf(char letter);
inline bool isOrderLetter(char letter) { return stepOf(letter).has_value(); }

// Where the letter takes an army that stands on (row, column): its step, or no step at all
// where that would leave the board.
Step stepOnBoard(char letter, int row, int column);

// What the magician's letter makes of a field that shows the given cell, where the spell may
// fall there: w a forest and g mountains on a blank field, n open land where a forest or
// mountains are. Nothing where the letter does nothing there.
std::optional<Cell> fieldAfterSpell(char letter, Cell field);

}  // namespace tarvos
