// line_input.h: typed lines, shown as they are typed on the active screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// Reads keys up to Enter with echo and backspace, then moves to the start of the next line.
// No prompt; returns the whole line unchanged (code page 437).
std::string readWholeLine(Game& game);
// The same, with every typed key passed through translateKey before it is shown and kept
// (for instance to turn a character the files cannot carry into another).
std::string readWholeLine(Game& game, const std::function<Key(const Key&)>& translateKey);
// The same as readWholeLine, but Esc gives the line up: nothing is returned.
std::optional<std::string> readLineUnlessEscape(Game& game);

// Prints "? " and reads one text item (see parseTextItem).
std::string inputText(Game& game);

// The same for an answer of one letter: keys typed after the first, up to Enter, are not
// taken, so that a held key cannot run over the lines below.
std::string inputLetter(Game& game);

// Prints "? " and reads a number; an entry that is not a number reads as 0.
double inputNumber(Game& game);

// Asks the question at (line, column) in light grey on black until the answer typed is
// "j" or "n"; true for "j". Before each asking, prepare (if given) readies the screen.
bool askYesOrNo(Game& game, int line, int column, std::string_view question,
                const std::function<void()>& prepare = {});

}  // namespace tarvos
