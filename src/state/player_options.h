// player_options.h: what the players choose in the options (F2), and how their choice
// reaches beyond the game: remembered for the next start, a language switched at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pace/pace.h"

namespace tarvos {

// What the options offer besides the pace, which they set on the game itself.
struct PlayerOptions {
  enum class Opponent { TwoPeople, ComputerRed, ComputerBlue, ComputerBoth };
  Opponent opponent = Opponent::TwoPeople;  // for the next war: the kings are seated at the start
  enum class Level { Easy, Normal, Hard };
  Level level = Level::Normal;
  std::string language = "de";        // "de" or "en", switched at once
  std::optional<double> blinkDelay;  // what an empty answer to the delay question gives
  friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

// How the options reach beyond the game: they are remembered for the next start (false
// where they could not be), and a language is switched by opening its catalog (false where
// it cannot be).
struct OptionsHooks {
  // The editions there are, "de" first, by the names of their catalogs.
  std::vector<std::string> languages = {"de"};
  std::function<bool(const PlayerOptions&, Pace)> remember;
  std::function<bool(const std::string& language)> switchLanguage;
  // A war between two machines: the opponent is the other machine's king for as long as the
  // war lasts, and the options say so instead of offering another.
  bool opponentFixed = false;
};

}  // namespace tarvos
