// game.h: the game context that every part of the game works on: the state, the machine
// it runs on with the key pipeline, and the random generator.
#pragma once

#include <optional>
#include <string>

#include "language/language.h"
#include "pace/key_pipeline.h"
#include "pace/pace.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "state/chance.h"
#include "state/game_state.h"
#include "state/help_topic.h"
#include "state/player_options.h"
#include "state/war_turns.h"

namespace tarvos {

// The end of a war, as the movement phase or the save prompt reports it to the round loop,
// which shows it.
struct Victory {
  int winner = 0;               // kRed or kBlue
  bool capitalStormed = false;  // in the movement phase; else the other king gave up
};

// The two tunes, set once at start-up.
struct Tunes {
  std::string conquest;
  std::string battle;
};

struct Game {
  // The game hears its keyboard and clock, and plays its sounds, through the key pipeline,
  // on the pace layer.
  Game(Platform machine, RandomSource& randomSource)
      : pace(machine.keyboard, machine.clock, machine.sound),
        keys(pace, machine.sound),
        platform{machine.screens, keys, keys, keys, machine.files},
        random(randomSource) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  PaceLayer pace;
  // Where the kings' keys come in (a seat's, a replay's), are recorded and filtered.
  KeyPipeline keys;
  GameState state;
  Platform platform;
  RandomSource& random;
  Tunes tunes;
  // The save file that saving at the last save prompt would have written; empty outside
  // the rounds of a war. A war ended from outside is kept from it in an autosave.
  std::string warAtLastSavePrompt;
  // The autosave this war was loaded from (without ".sps"), which keeps it again when it
  // ends from outside; empty for any other war.
  std::string loadedAutosave;
  // German unless the players chose another edition.
  Language language;
  // The screen at hand, for the help.
  HelpTopic helpTopic = HelpTopic::AnyKey;
  // The players' options (F2) and where they go. Their blink delay is what an empty answer
  // to the delay question gives; without one, an empty answer is none, as in the old game.
  PlayerOptions options;
  OptionsHooks optionsHooks;
  // Who orders first and who gave up, where the kings play on two machines.
  WarTurns* turns = nullptr;

  // A German text of the program as this game's edition shows it, in code page 437.
  std::string tr(std::string_view german) const { return language.text(german); }
  // A German sentence with values ("%s") in it, as this game's edition shows it.
  std::string tr(std::string_view german, std::initializer_list<SentenceValue> values) const {
    return language.text(german, values);
  }
  // A German text the game holds in code page 437 (a troop name from the world file, a
  // reason from the files), as this game's edition shows it; the players' own stay as they are.
  std::string trStored(std::string_view germanCp437) const { return language.stored(germanCp437); }
  // Such a text as a value inside a sentence of the program, at its own length.
  SentenceValue trValue(std::string_view germanCp437) const { return language.storedValue(germanCp437); }
  TextScreen& text() { return platform.screens.text; }
  const TextScreen& text() const { return platform.screens.text; }
  GraphicsScreen& graphics() { return platform.screens.graphics; }
  Screens& screens() { return platform.screens; }
  // The screen that printing and line input go to.
  TextSurface& out() { return platform.screens.active(); }
  // floor(k × u + c)
  int randomWhole(double k, double c) { return tarvos::randomWhole(random, k, c); }
  // A whole number 1..n, each equally likely.
  int randomOneTo(int n) { return randomWhole(n, 1); }
  // A wait of the war: the movement phase, the battles, the blinking and flashing armies.
  void pause(double seconds) { keys.pause(seconds); }
  // A wait the pace leaves alone, for a message outside the war's course.
  void hold(double seconds) { keys.hold(seconds); }
  // The question that the next key waits answer, for whoever answers it.
  void ask(Question::Kind kind, int side = 0) { keys.ask(Question{kind, side}); }
};

// The screen at hand for as long as this lives; the one before comes back after it.
class HelpTopicWhile {
 public:
  HelpTopicWhile(Game& game, HelpTopic topic) : game_(game), before_(game.helpTopic) { game.helpTopic = topic; }
  HelpTopicWhile(const HelpTopicWhile&) = delete;
  HelpTopicWhile& operator=(const HelpTopicWhile&) = delete;
  ~HelpTopicWhile() { game_.helpTopic = before_; }

 private:
  Game& game_;
  HelpTopic before_;
};

}  // namespace tarvos
