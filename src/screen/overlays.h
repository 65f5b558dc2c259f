// overlays.h: F1 and F2, at any key wait: the help for the screen at hand and the
// players' options, each shown over the screen and gone without a trace.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace tarvos {

// F1 and F2, as the keyboard gives them; the old game never reads them.
inline const Key kHelpKey = std::string("\0;", 2);
inline const Key kOptionsKey = std::string("\0<", 2);

// Shows the keys of the screen at hand (game.helpTopic), Tab with the pace and F2 in a box
// over the screen, waits for any key and puts the screen back as it was, cell for cell.
void showHelp(Game& game);

// What the options (F2) offer besides the pace, which they set on the game itself.
struct PlayerOptions {
  enum class Opponent { TwoPeople, ComputerRed, ComputerBlue, ComputerBoth };
  Opponent opponent = Opponent::TwoPeople;  // for the next war: the kings are seated at the start
  enum class Level { Easy, Normal, Hard };
  Level level = Level::Normal;
  std::string language = "de";        // "de" or "en", switched at once
  std::optional<double> blinkDelay;  // what an empty answer to the delay question gives
  friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

// How the options reach beyond the game: they are remembered for the next start, and a
// language is switched by opening its catalog (false where it cannot be).
struct OptionsHooks {
  std::function<void(const PlayerOptions&, Pace)> remember;
  std::function<bool(const std::string& language)> switchLanguage;
};

// Shows the options over the screen; 1 to 5 change one each, Enter, Esc or F2 close them and
// put the screen back as it was. A change is remembered at once.
void showOptions(Game& game, PlayerOptions& options, const OptionsHooks& hooks);

// F1 and F2 for a key wait: shows the help or the options and returns true for these keys
// (the game never sees them), false for every other key.
bool takeOverlayKey(Game& game, const Key& key, PlayerOptions& options, const OptionsHooks& hooks);

// The lines (code page 437) in a framed box in the middle of the screen shown; the first is
// its title.
void drawOverlayBox(Game& game, const std::vector<std::string>& lines);

}  // namespace tarvos
