// movement.cpp: the movement phase, one army's turn, forests, mountains and the death notice.
#include "battle/movement.h"

#include <array>
#include <cstdio>
#include <string>

#include "battle/cities.h"
#include "battle/combat.h"
#include "battle/orders.h"
#include "battle/spell.h"
#include "battle/terrain_hazards.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/sound.h"
#include "screen/text_format.h"

namespace tarvos {
namespace {

constexpr double kMessageSeconds = 5;
// Motivation an army gains for standing still a whole round, and the level from which it
// gains nothing more.
constexpr float kRestBonus = 0.25f;
constexpr double kRestLimit = 9.9;

// The words that close a death notice.
constexpr std::array<const char*, 8> kDeathWords = {
    N_("abgenippelt ."), N_("dahingerafft ."), N_("krepiert ."),  N_("ausgelöscht ."),
    N_("ausgetilgt ."),  N_("weggemetzelt ."), N_("gestorben ."), N_("vernichtend geschlagen ."),
};

// The direction a lost army stumbles off in.
constexpr std::array<char, 4> kLostLetters = {'n', 's', 'o', 'w'};

// What a forest did to an army that stepped into it.
enum class ForestEnd { Passed, Lost, Died };

void showKingsMessageHeading(Game& game, int side) {
  game.text().setColour(sideColour(side), kBlack);
  game.text().printLineAt(20, 2, game.tr("Botschaft für den König :"));
}

bool standsStillThisRound(const GameState& state, int side, int army) {
  for (int step = 1; step <= state.stepsThisRound; ++step) {
    if (state.order(side, army, step) != kStandStill) return false;
  }
  return true;
}

ForestEnd forestRule(Game& game, int side, int number, int step) {
  Army& army = game.state.army(side, number);
  if (number == kDragons) return ForestEnd::Passed;
  if (game.randomOneTo(10) > hazards::kForestEventsInTen) return ForestEnd::Passed;
  showKingsMessageHeading(game, side);
  TextScreen& screen = game.text();
  screen.setColour(kWhite, kGreen);
  // A draw of 1 costs men; 2 and 3 lose the way.
  if (game.randomOneTo(3) > 3 - hazards::kForestLostInThree) {
    for (int tone = 0; tone < 10; ++tone) playTone(game, game.randomWhole(100, 60), 3);
    screen.printLineAt(22, 2, game.tr("Truppe  : %s hat sich verlaufen !", {game.trValue(army.typeName)}));
    const int direction = game.randomOneTo(4);
    game.state.order(side, number, step) = kLostLetters[static_cast<size_t>(direction - 1)];
    game.pause(kMessageSeconds);
    return ForestEnd::Lost;
  }
  for (int tone = 0; tone < 20; ++tone) {
    const int frequencyHz = game.randomWhole(1000, 4000);
    playTone(game, frequencyHz, game.randomOneTo(3));
  }
  const int loss = game.randomOneTo(hazards::kForestMostMenLost);
  screen.printLineAt(22, 2, game.tr("Truppe  : %s hat %s Mann verloren !!", {game.trValue(army.typeName), formatNumber(loss)}));
  army.count = static_cast<int16_t>(army.count - loss);
  if (army.count <= 0) {
    army.count = 0;
    announceDeath(game, side, number);
    return ForestEnd::Died;
  }
  game.pause(kMessageSeconds);
  return ForestEnd::Passed;
}

// True where the mountains stop the army.
bool mountainRule(Game& game, int side, int number) {
  if (number == kDragons) return false;
  if (game.randomOneTo(3) > hazards::kMountainStopsInThree) return false;
  showKingsMessageHeading(game, side);
  playTone(game, 100, 10);
  playTone(game, 120, 10);
  playTone(game, 110, 12);
  game.text().setColour(kWhite, kBrown);
  game.text().printLineAt(
      22, 2, game.tr("Truppe  : %s kommt nicht voran !", {game.trValue(game.state.army(side, number).typeName)}));
  game.pause(kMessageSeconds);
  return true;
}

// The order of the step and whatever the target field shows.
StepResult stepAs(Game& game, const StepTarget& target) {
  const Army& army = game.state.army(target.side, target.army);
  const int row = army.row + target.rowDelta;
  const int column = army.column + target.columnDelta;
  const uint8_t character = characterAt(game, row, column);
  if (character == glyph::kBlank) return goes(StepResult::Kind::Moved, target);
  if (character != glyph::kBlock) return resolveBattle(game, target);
  switch (attributeAt(game, row, column)) {
    case terrain::kForest:
      switch (forestRule(game, target.side, target.army, target.step)) {
        case ForestEnd::Passed:
          return goes(StepResult::Kind::Moved, target);
        case ForestEnd::Died:
          return stays(StepResult::Kind::Died);
        case ForestEnd::Lost: {
          // A lost army walks off in its new direction alone: the old step is forgotten, so
          // it goes one field the way its new letter says, never diagonally.
          const char letter = game.state.order(target.side, target.army, target.step);
          const Step step = stepOnBoard(letter, army.row, army.column);
          StepResult result = stepAs(game, StepTarget{target.side, target.army, target.step, step.rowDelta, step.columnDelta});
          result.gotLost = true;
          return result;
        }
      }
      break;
    case terrain::kMountain:
      return mountainRule(game, target.side, target.army) ? stays(StepResult::Kind::Stalled)
                                                          : goes(StepResult::Kind::Moved, target);
    case terrain::kRedCity:
    case terrain::kBlueCity:
      return enterCity(game, target);
    case terrain::kRedCapital:
    case terrain::kBlueCapital:
      return enterCapital(game, target);
    default:
      break;
  }
  // A block of a colour that is no landscape: the board no longer agrees with any world.
  // The game cannot go on; it stops at once without a word, as a failure.
  beep(game);
  beep(game);
  throw ProgramEnd{exit_status::kError, {}};
}

// The army's step of the round: where its letter leads, and what comes of it there.
StepResult takeStep(Game& game, int side, int number, int step) {
  const Army& army = game.state.army(side, number);
  const Step letterStep = stepOnBoard(game.state.order(side, number, step), army.row, army.column);
  return stepAs(game, StepTarget{side, number, step, letterStep.rowDelta, letterStep.columnDelta});
}

void completeStep(Game& game, int side, int number, const StepResult& result) {
  game.text().setColour(kLightGrey, kBlack);
  Army& army = game.state.army(side, number);
  if (!army.alive()) return;
  eraseArmy(game, side, number);
  army.row = static_cast<int16_t>(army.row + result.rowDelta);
  army.column = static_cast<int16_t>(army.column + result.columnDelta);
  drawArmy(game, side, number);
}

}  // namespace

std::optional<Victory> runMovementPhase(Game& game) {
  TextScreen& screen = game.text();
  clearMessageArea(game);
  screen.setColour(kWhite, kLightGrey);
  screen.printLineAt(21, 2, game.tr(" K A M P F P H A S E "));
  gridOff(game);
  waitForKey(game);
  clearMessageArea(game);
  game.state.stepsThisRound = static_cast<int16_t>(stepsForYear(game.state.yearPhase));
  for (int step = 1; step <= game.state.stepsThisRound; ++step) {
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      const int first = game.randomOneTo(2) == 1 ? kRed : kBlue;
      if (runArmyTurn(game, first, army, step)) return Victory{first, true};
      if (runArmyTurn(game, otherSide(first), army, step)) return Victory{otherSide(first), true};
    }
  }
  return std::nullopt;
}

bool runArmyTurn(Game& game, int side, int number, int step) {
  clearMessageArea(game);
  Army& army = game.state.army(side, number);
  if (!army.alive()) return false;
  if (step == 1 && standsStillThisRound(game.state, side, number)) {
    // The stored motivation is compared with 9.9 itself, so a stored 9.9 still gains.
    if (static_cast<double>(army.motivation) < kRestLimit) army.motivation += kRestBonus;
    if (number == kMagician) castMagic(game, side);
  }
  blinkArmy(game, side, number, game.state.blinkDelay);
  StepResult result = stays(StepResult::Kind::Moved);
  if (game.state.order(side, number, step) != kStandStill) {
    result = takeStep(game, side, number, step);
    if (result.kind == StepResult::Kind::CapitalTaken) return true;
    if (result.kind == StepResult::Kind::Died) return false;
  }
  completeStep(game, side, number, result);
  return false;
}

void announceDeath(Game& game, int side, int number) {
  for (int frequencyHz = 700; frequencyHz >= 300; frequencyHz -= 100) playTone(game, frequencyHz, 10);
  clearMessageArea(game);
  TextScreen& screen = game.text();
  screen.setColour(sideColour(side), kBlack);
  const char* word = kDeathWords[static_cast<size_t>(game.randomOneTo(8) - 1)];
  screen.printLineAt(22, 2, game.tr("Ihre Truppe : %s ist %s", {game.trValue(game.state.army(side, number).typeName), game.tr(word)}));
  screen.setColour(darkSideColour(side), kBlack);
  const DateTime now = game.platform.clock.now();
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  screen.printAt(24, 2, game.tr("┼  um %sUhr", {time}));
  eraseArmy(game, side, number);
  waitForKey(game);
}

}  // namespace tarvos
