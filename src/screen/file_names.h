// file_names.h: the names the players type for world and save files, and the question for
// a world's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace tarvos {

// Whether a name (without its suffix) can be a file of its own in this folder: 1 to 8
// characters, no path, no leading point.
bool usableFileName(std::string_view name);

// Why the players cannot have a file of this name, in one German line (UTF-8, shown
// through the translation); "" when they can.
std::string whyNameRefused(std::string_view name);

// Whether the players can type the name (without its suffix) to open the file: it is
// usable, and typed plainly or in double quotes it reads back as itself.
bool canBeTyped(std::string_view name);

// Prints "? " and reads a file name as a text item (see inputText), without the blanks
// typed after it.
std::string inputFileName(Game& game);
// The same, but Esc gives the question up: nothing is returned.
std::optional<std::string> inputFileNameUnlessEscape(Game& game);

// "Bitte geben Sie nun den Namen des Files ein , (ohne das Suffix .tvr)  : " and the
// name typed, both in the world editor and at the start of a game. A name refused before
// is said in light red on the line above.
std::string askWorldFileName(Game& game, std::string_view refused = {});

}  // namespace tarvos
