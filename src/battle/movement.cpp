// movement.cpp: the movement phase, one army's turn, forests, mountains and the death notice.
#include "battle/movement.h"

#include <array>
#include <cstdio>
#include <string>

#include "battle/cities.h"
#include "battle/combat.h"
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

enum class StepEnd { Complete, Lost, Died, Won };

void showKingsMessageHeading(Game& game, int side) {
  game.text().setColour(sideColour(side), 0);
  game.text().printLineAt(20, 2, game.tr("Botschaft für den König :"));
}

bool standsStillThisRound(const GameState& state, int side, int army) {
  for (int step = 1; step <= state.stepsThisRound; ++step) {
    if (state.order(side, army, step) != '0') return false;
  }
  return true;
}

// A delta is set only while the field in that direction is still on the board.
void decodeOrder(Game& game, const Army& army, char letter) {
  Movement& move = game.move;
  if (letter == 'n' && army.row > kFirstRow) move.stepRowDelta = -1;
  if (letter == 's' && army.row < kLastRow) move.stepRowDelta = 1;
  if (letter == 'w' && army.column > kFirstColumn) move.stepColumnDelta = -1;
  if (letter == 'o' && army.column < kLastColumn) move.stepColumnDelta = 1;
}

StepEnd forestRule(Game& game, int side, int number) {
  Army& army = game.state.army(side, number);
  if (number == kDragons) return StepEnd::Complete;
  if (game.randomOneTo(10) > hazards::kForestEventsInTen) return StepEnd::Complete;
  showKingsMessageHeading(game, side);
  TextScreen& screen = game.text();
  screen.setColour(15, 2);
  // A draw of 1 costs men; 2 and 3 lose the way.
  if (game.randomOneTo(3) > 3 - hazards::kForestLostInThree) {
    for (int tone = 0; tone < 10; ++tone) playTone(game, game.randomWhole(100, 60), 3);
    screen.printLineAt(22, 2, game.tr("Truppe  : %s hat sich verlaufen !", {game.trValue(army.typeName)}));
    const int direction = game.randomOneTo(4);
    game.state.order(side, number, game.move.currentStep) = kLostLetters[static_cast<size_t>(direction - 1)];
    game.pause(kMessageSeconds);
    return StepEnd::Lost;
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
    return StepEnd::Died;
  }
  game.pause(kMessageSeconds);
  return StepEnd::Complete;
}

void mountainRule(Game& game, int side, int number) {
  if (number == kDragons) return;
  if (game.randomOneTo(3) > hazards::kMountainStopsInThree) return;
  showKingsMessageHeading(game, side);
  playTone(game, 100, 10);
  playTone(game, 120, 10);
  playTone(game, 110, 12);
  game.text().setColour(15, 6);
  game.text().printLineAt(
      22, 2, game.tr("Truppe  : %s kommt nicht voran !", {game.trValue(game.state.army(side, number).typeName)}));
  game.pause(kMessageSeconds);
  game.move.stay();
}

// Decodes the order of the current step and deals with whatever the target field shows.
StepEnd takeStep(Game& game, int side, int number) {
  const Army& army = game.state.army(side, number);
  for (;;) {
    decodeOrder(game, army, game.state.order(side, number, game.move.currentStep));
    const int row = army.row + game.move.stepRowDelta;
    const int column = army.column + game.move.stepColumnDelta;
    const uint8_t character = characterAt(game, row, column);
    if (character == glyph::kBlank) return StepEnd::Complete;
    if (character != glyph::kBlock) {
      resolveBattle(game);
      return StepEnd::Complete;
    }
    switch (attributeAt(game, row, column)) {
      case terrain::kForest: {
        const StepEnd end = forestRule(game, side, number);
        if (end != StepEnd::Lost) return end;
        // A lost army walks off in its new direction alone: the old step is forgotten, so
        // it goes one field the way its new letter says, never diagonally.
        game.move.stay();
        break;
      }
      case terrain::kMountain:
        mountainRule(game, side, number);
        return StepEnd::Complete;
      case terrain::kRedCity:
      case terrain::kBlueCity:
        enterCity(game);
        return StepEnd::Complete;
      case terrain::kRedCapital:
      case terrain::kBlueCapital:
        return enterCapital(game) ? StepEnd::Won : StepEnd::Complete;
      default:
        // A block of a colour that is no landscape: the board no longer agrees with any
        // world. The game cannot go on; it stops at once without a word, as a failure.
        beep(game);
        beep(game);
        throw ProgramEnd{exit_status::kError, {}};
    }
  }
}

void completeStep(Game& game, int side, int number) {
  game.text().setColour(7, 0);
  Army& army = game.state.army(side, number);
  if (!army.alive()) return;
  eraseArmy(game, side, number);
  army.row = static_cast<int16_t>(army.row + game.move.stepRowDelta);
  army.column = static_cast<int16_t>(army.column + game.move.stepColumnDelta);
  drawArmy(game, side, number);
}

}  // namespace

std::optional<Victory> runMovementPhase(Game& game) {
  TextScreen& screen = game.text();
  clearMessageArea(game);
  screen.setColour(15, 7);
  screen.printLineAt(21, 2, game.tr(" K A M P F P H A S E "));
  gridOff(game);
  waitForKey(game);
  clearMessageArea(game);
  game.state.stepsThisRound = static_cast<int16_t>(stepsForYear(game.state.yearPhase));
  for (int step = 1; step <= game.state.stepsThisRound; ++step) {
    game.move.currentStep = step;
    for (int army = 1; army <= kArmiesPerSide; ++army) {
      const int first = game.randomOneTo(2) == 1 ? kRed : kBlue;
      if (runArmyTurn(game, first, army)) return Victory{first, true};
      if (runArmyTurn(game, otherSide(first), army)) return Victory{otherSide(first), true};
    }
  }
  return std::nullopt;
}

bool runArmyTurn(Game& game, int side, int number) {
  Movement& move = game.move;
  move.side = side;
  move.army = number;
  clearMessageArea(game);
  move.stay();
  Army& army = game.state.army(side, number);
  if (!army.alive()) return false;
  if (move.currentStep == 1 && standsStillThisRound(game.state, side, number)) {
    // The stored motivation is compared with 9.9 itself, so a stored 9.9 still gains.
    if (static_cast<double>(army.motivation) < kRestLimit) army.motivation += kRestBonus;
    if (number == kMagician) castMagic(game, side);
  }
  blinkArmy(game, side, number, game.state.blinkDelay);
  if (game.state.order(side, number, move.currentStep) != '0') {
    const StepEnd end = takeStep(game, side, number);
    if (end == StepEnd::Won) return true;
    if (end == StepEnd::Died) return false;
  }
  completeStep(game, side, number);
  return false;
}

void announceDeath(Game& game, int side, int number) {
  for (int frequencyHz = 700; frequencyHz >= 300; frequencyHz -= 100) playTone(game, frequencyHz, 10);
  clearMessageArea(game);
  TextScreen& screen = game.text();
  screen.setColour(sideColour(side), 0);
  const char* word = kDeathWords[static_cast<size_t>(game.randomOneTo(8) - 1)];
  screen.printLineAt(22, 2, game.tr("Ihre Truppe : %s ist %s", {game.trValue(game.state.army(side, number).typeName), game.tr(word)}));
  screen.setColour(darkSideColour(side), 0);
  const DateTime now = game.platform.clock.now();
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour % 100, now.minute % 100, now.second % 100);
  screen.printAt(24, 2, game.tr("┼  um %sUhr", {time}));
  eraseArmy(game, side, number);
  waitForKey(game);
}

}  // namespace tarvos
