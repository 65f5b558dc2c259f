// cities.cpp: entering own cities and capitals, conquering enemy cities, storming the enemy
// capital.
#include "battle/cities.h"

#include <string>

#include "battle/battle_rules.h"
#include "platform/cp437.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/sound.h"

namespace tarvos {
namespace {

// Settles a step onto a city or capital with no army on it. Both entry functions work out the
// target from the mover's position and pass its own side's places without a draw. Anywhere else a
// draw from 1 to 4 decides: 2 or more takes the place, 1 leaves the walls standing. The mover is
// not moved here; the returned result tells the caller whether to complete the step.
constexpr double kConquestSeconds = 5.3;
constexpr double kRepelledSeconds = 5;

struct Target {
  int row = 0;
  int column = 0;
};

// Adds the step to the mover's stored position, so it must run before the army is moved.
Target targetOf(const Game& game, const StepTarget& step) {
  const Army& mover = game.state.army(step.side, step.army);
  return {mover.row + step.rowDelta, mover.column + step.columnDelta};
}

void showHeading(Game& game, int side) {
  game.text().setColour(sideColour(side), kBlack);
  game.text().printLineAt(20, 2, game.tr("Botschaft für den König : "));
}

// Every army of both sides, the dead as well: the conquerors take heart, the others lose it.
void changeMotivationAfterConquest(GameState& state, int conqueror) {
  for (int number = 1; number <= kArmiesPerSide; ++number) {
    for (int side = kRed; side <= kBlue; ++side) {
      float& motivation = state.army(side, number).motivation;
      motivation = side == conqueror ? raisedMotivation(motivation) : loweredMotivation(motivation);
    }
  }
}

}  // namespace

StepResult enterCity(Game& game, const StepTarget& step) {
  const int side = step.side;
  const Target target = targetOf(game, step);
  if (attributeAt(game, target.row, target.column) == cityCode(side)) {
    // Any army but the king just walks into its own city; the king makes it the capital.
    if (step.army != kKing) return goes(StepResult::Kind::CityEntered, step);
    moveCapital(game, side, target.row, target.column);
    return goes(StepResult::Kind::CapitalMoved, step);
  }
  // Counted before the draw, so an assault that the walls repel counts as well.
  game.state.counters(side).cityAttacks++;
  TextScreen& screen = game.text();
  if (game.randomOneTo(4) >= 2) {
    playTune(game, game.tunes.conquest);
    showHeading(game, side);
    screen.printLineAt(22, 2, game.tr("Die Stadt ist erobert , geplündert  und ausgeraubt worden !"));
    screen.printLineAt(23, 2,
            side == kRed ? game.tr("Die rote Fahne, mein Gebieter, weht auf allen Zinnen !")
                         : game.tr("Die blaue Fahne, mein Gebieter, weht auf allen Zinnen !"));
    game.pause(kConquestSeconds);
    changeMotivationAfterConquest(game.state, side);
    // From now on the field carries this side's city code, so its armies pass through the first
    // branch above, without a draw.
    setLand(game, target.row, target.column, cityCode(side));
    return goes(StepResult::Kind::CityTaken, step);
  }
  playTone(game, 100, 30);
  showHeading(game, side);
  screen.printLineAt(22, 2, game.tr("Die Stadtmauern hielten dem Angriff stand !"));
  game.pause(kRepelledSeconds);
  // The orders stay: a later step may storm the walls again.
  return stays(StepResult::Kind::WallsHeld);
}

StepResult enterCapital(Game& game, const StepTarget& step) {
  const int side = step.side;
  const Target target = targetOf(game, step);
  // An own capital lets every army in, the king included, and nothing else changes.
  if (attributeAt(game, target.row, target.column) == capitalCode(side)) return goes(StepResult::Kind::CapitalEntered, step);
  playTone(game, 5000, 60);
  TextScreen& screen = game.text();
  if (game.randomOneTo(4) >= 2) {
    screen.setColour(blinking(kWhite), darkSideColour(side));
    screen.printLineAt(22, 2,
            side == kRed ? game.tr(" R O T     H A T     G E W O N N E N ") : game.tr(" B L A U   H A T     G E W O N N E N "));
    waitForKey(game);
    // Motivation and the land stay as they are: this result makes runArmyTurn report the victory,
    // which ends the phase.
    return goes(StepResult::Kind::CapitalTaken, step);
  }
  showHeading(game, side);
  playTone(game, 100, 30);
  screen.printLineAt(22, 2, game.tr("Die Hauptstadt konnte sich verteidigen !"));
  game.pause(kRepelledSeconds);
  return stays(StepResult::Kind::CapitalHeld);
}

}  // namespace tarvos
