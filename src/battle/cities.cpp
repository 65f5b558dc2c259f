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

constexpr double kConquestSeconds = 5.3;
constexpr double kRepelledSeconds = 5;

struct Target {
  int row = 0;
  int column = 0;
};

Target targetOf(const Game& game) {
  const Army& mover = game.state.army(game.move.side, game.move.army);
  return {mover.row + game.move.stepRowDelta, mover.column + game.move.stepColumnDelta};
}

void showHeading(Game& game, int side) {
  game.text().setColour(sideColour(side), 0);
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

void enterCity(Game& game) {
  const int side = game.move.side;
  const Target target = targetOf(game);
  if (attributeAt(game, target.row, target.column) == cityCode(side)) {
    if (game.move.army == kKing) {
      if (side == kRed) {
        moveRedCapital(game);
      } else {
        moveBlueCapital(game);
      }
    }
    return;
  }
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
    setField(game, target.row, target.column, glyph::kBlock, static_cast<uint8_t>(cityCode(side)));
    return;
  }
  playTone(game, 100, 30);
  showHeading(game, side);
  screen.printLineAt(22, 2, game.tr("Die Stadtmauern hielten dem Angriff stand !"));
  game.pause(kRepelledSeconds);
  // The orders stay: a later step may storm the walls again.
  game.move.stay();
}

bool enterCapital(Game& game) {
  const int side = game.move.side;
  const Target target = targetOf(game);
  if (attributeAt(game, target.row, target.column) == capitalCode(side)) return false;
  playTone(game, 5000, 60);
  TextScreen& screen = game.text();
  if (game.randomOneTo(4) >= 2) {
    screen.setColour(15 + kBlinking, darkSideColour(side));
    screen.printLineAt(22, 2,
            side == kRed ? game.tr(" R O T     H A T     G E W O N N E N ") : game.tr(" B L A U   H A T     G E W O N N E N "));
    waitForKey(game);
    return true;
  }
  showHeading(game, side);
  playTone(game, 100, 30);
  screen.printLineAt(22, 2, game.tr("Die Hauptstadt konnte sich verteidigen !"));
  game.pause(kRepelledSeconds);
  game.move.stay();
  return false;
}

}  // namespace tarvos
