// game_setup.h: what every edition of the program (desktop and browser) does alike with the
// options before and around the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "language/translations.h"
#include "pace/pace.h"
#include "seat/computer_seats.h"

namespace tarvos {

// The seed of a game for which none was given: the time of day, as the old game took it,
// mixed with the date so that two days do not play alike.
uint64_t timeOfDaySeed();

// The title bar says how fast the war goes, whether a recording is shown, and that F1 helps,
// in the words of the players' catalog (none: German).
std::string titleOf(Pace pace, bool replaying, const Translations* catalog = nullptr);

// The kings the options give to the computer. Seated at a game, they answer their sides'
// questions through its key pipeline.
class ComputerKings {
 public:
  ComputerKings(const CommandLine& options, uint64_t gameSeed, ComputerSeats::Timing timing);
  ComputerKings(const ComputerKings&) = delete;
  ComputerKings& operator=(const ComputerKings&) = delete;

  void seat(Game& game);

 private:
  // The computer's kings think with generators of their own, drawn from the game's seed.
  ComputerKing red_;
  ComputerKing blue_;
  std::array<Commander*, 2> commanders_;
  ComputerSeats::Timing timing_;
  std::optional<ComputerSeats> seats_;
};

}  // namespace tarvos
