// battle_board.h: a game screen with an empty board and no living army, on which a test puts
// the terrain and the few armies it needs.
#pragma once

#include <string>
#include <vector>

#include "battle/step.h"
#include "screen/board.h"
#include "screen/sound.h"
#include "support/armies.h"
#include "support/test_bed.h"

namespace tarvos::testing {

class BattleBoard : public TestBed {
 public:
  explicit BattleBoard(std::string_view keyScript = {}) : TestBed(keyScript) {
    loadArmyRoster(game.state);
    game.state.resetOrders();
    game.state.stepsThisRound = 5;
    game.state.yearPhase = 1;
    game.state.blinkDelay = 0.25f;
    defineTunes(game);
    screens.showText();
    drawBoardFrame(game);
  }

  void terrain(int row, int column, int16_t code) { setField(game, row, column, glyph::kBlock, static_cast<uint8_t>(code)); }

  // Puts a living army on the board.
  Army& place(int side, int number, int row, int column, int count = 50, float motivation = 5.0f) {
    Army& army = placeArmy(game.state, side, number, row, column, count, motivation);
    drawArmy(game, side, number);
    return army;
  }
  Army& army(int side, int number) { return game.state.army(side, number); }

  // Orders for steps 1, 2, ... from a text such as "on0".
  void orders(int side, int number, const std::string& letters) {
    for (size_t step = 0; step < letters.size(); ++step) {
      game.state.order(side, number, static_cast<int>(step) + 1) = letters[step];
    }
  }

  // The mover and its step, as the movement phase hands them to battles and cities.
  void mover(int side, int number, int rowDelta, int columnDelta) { moving = StepTarget{side, number, step, rowDelta, columnDelta}; }

  // The step of the round that the armies take, the mover's step and what came of it.
  int step = 1;
  StepTarget moving;
  StepResult result;

  // The character and the attribute of a board field (row 3..17, column 2..76).
  uint8_t characterOf(int row, int column) const { return screens.text.characterAt(row, column); }
  uint8_t attributeOf(int row, int column) const { return screens.text.attributeAt(row, column); }

  size_t tonesPlayed() const {
    size_t tones = 0;
    for (const SoundEvent& sound : frontend.sounds()) tones += sound.kind == SoundEvent::Kind::Tone ? 1 : 0;
    return tones;
  }
  std::vector<double> toneFrequencies() const {
    std::vector<double> frequencies;
    for (const SoundEvent& sound : frontend.sounds()) {
      if (sound.kind == SoundEvent::Kind::Tone) frequencies.push_back(sound.frequencyHz);
    }
    return frequencies;
  }
};

// The notes of the two tunes, for counting what was played.
inline constexpr size_t kBattleTuneNotes = 8;
inline constexpr size_t kConquestTuneNotes = 10;

}  // namespace tarvos::testing
