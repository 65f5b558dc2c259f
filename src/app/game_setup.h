// game_setup.h: what every edition of the program (desktop and browser) does alike with the
// options before and around the game.
#pragma once

#include <cstdint>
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
std::string titleOf(const PaceLayer& pace, const Translations* catalog = nullptr);

// The kings the options give to the computer, seated between the front end and the game:
// the game hears its keyboard and clock through them, or the front end's own where the
// computer plays no side.
class ComputerKings {
 public:
  ComputerKings(const CommandLine& options, uint64_t gameSeed, Keyboard& keyboard, Clock& clock,
                ComputerSeats::Timing timing);
  ComputerKings(const ComputerKings&) = delete;
  ComputerKings& operator=(const ComputerKings&) = delete;

  Keyboard& keyboard() { return plays_ ? seats_ : keyboard_; }
  Clock& clock() { return plays_ ? seats_ : clock_; }
  // Seats the kings at the game, following its pace.
  void seat(Game& game);

 private:
  Keyboard& keyboard_;
  Clock& clock_;
  // The computer's kings think with generators of their own, drawn from the game's seed.
  ComputerKing red_;
  ComputerKing blue_;
  bool plays_;
  ComputerSeats seats_;
};

}  // namespace tarvos
