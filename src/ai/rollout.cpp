// rollout.cpp: the planner's own game, its machine that answers every wait at once, and its
// rounds.
#include "ai/rollout.h"

#include <array>
#include <optional>
#include <vector>

#include "battle/movement.h"
#include "platform/directory_files.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "state/chance.h"
#include "state/game.h"

namespace tarvos::ai {
namespace {

// Nobody sits at this game: every pause is over at once, every wait takes "n" and Enter by
// turns, so that a battle goes on and a magician's spell is declined.
class Nobody final : public Keyboard, public Clock, public Sound {
 public:
  std::optional<Key> pollKey() override { return std::nullopt; }
  Key waitKey() override {
    enter_ = !enter_;
    return enter_ ? "n" : keys::kEnter;
  }
  DateTime now() override { return DateTime{}; }
  void pause(double) override {}
  void tone(double, double) override {}
  void rest(double) override {}

 private:
  bool enter_ = false;
};

}  // namespace

// The message area: the lines below the board's frame.
constexpr int kFirstMessageLine = 20;

// The screens are large and outlive the trials; everything else is new for each trial.
struct Rollout::Sandbox {
  struct Trial {
    explicit Trial(Screens& screens, uint64_t seed)
        : random(seed), game(Platform{screens, nobody, nobody, nobody, files}, random) {}
    Nobody nobody;
    MemoryFiles files;
    SeededRandom random;
    Game game;
  };

  // The game of the trial from its start, on a blank text screen.
  void begin(bool dropMessages) {
    trial.reset();
    // The movement phase only writes the text screen: that is made blank again. Should a
    // trial ever have touched the rest, the screens are made anew.
    if (!screens || screens->mode() != ScreenMode::Text || screens->graphics.revision() != pristineGraphics) {
      screens = std::make_unique<Screens>();
      pristineGraphics = screens->graphics.revision();
    } else {
      screens->text = TextScreen{};
    }
    Game& game = trial.emplace(*screens, seed).game;
    game.state = start;
    // The board is painted from the landscape as it stands, not as it was stored.
    game.state.terrainMap = start.boardTerrain;
    drawBoardFrame(game);
    drawTerrain(game);
    drawAllArmies(game);
    dropping = dropMessages;
    if (dropping) screens->text.dropPrintedTextFrom(kFirstMessageLine);
  }

  int play(const RoundPlan& red, const RoundPlan& blue) {
    GameState& state = trial->game.state;
    // The round begins as the round loop begins it: the next year, orders of "0".
    state.yearPhase = static_cast<int16_t>(state.yearPhase >= 1 && state.yearPhase < kSunYear ? state.yearPhase + 1 : 1);
    state.stepsThisRound = static_cast<int16_t>(stepsForYear(state.yearPhase));
    state.resetOrders();
    ++state.roundNumber;
    for (const int side : {kRed, kBlue}) {
      const RoundPlan& plan = side == kRed ? red : blue;
      for (int number = 1; number <= kArmiesPerSide; ++number) {
        const std::string& letters = plan.orders[static_cast<size_t>(number - 1)];
        for (int step = 1; step <= state.stepsThisRound && static_cast<size_t>(step) <= letters.size(); ++step) {
          state.order(side, number, step) = letters[static_cast<size_t>(step - 1)];
        }
      }
    }
    const std::optional<Victory> victory = runMovementPhase(trial->game);
    return victory ? victory->winner : 0;
  }

  Messages messages;
  std::unique_ptr<Screens> screens;
  uint64_t pristineGraphics = 0;
  std::optional<Trial> trial;
  bool dropping = false;
  // The trial's start and the orders of its rounds so far, to play it again.
  GameState start;
  uint64_t seed = 0;
  std::vector<std::array<RoundPlan, 2>> rounds;
};

Rollout::Rollout(Messages messages) : sandbox_(std::make_unique<Sandbox>()) { sandbox_->messages = messages; }

Rollout::Rollout(const GameState& state, uint64_t seed, Messages messages) : Rollout(messages) {
  restart(state, seed);
}

void Rollout::restart(const GameState& state, uint64_t seed) {
  Sandbox& sandbox = *sandbox_;
  sandbox.start = state;
  sandbox.seed = seed;
  sandbox.rounds.clear();
  sandbox.begin(sandbox.messages == Messages::Dropped);
}

Rollout::~Rollout() = default;

int Rollout::nextSteps() const {
  const int phase = sandbox_->trial->game.state.yearPhase;
  return stepsForYear(phase >= 1 && phase < kSunYear ? phase + 1 : 1);
}

int Rollout::playRound(const RoundPlan& red, const RoundPlan& blue) {
  Sandbox& sandbox = *sandbox_;
  sandbox.rounds.push_back({red, blue});
  // A message so long that it scrolled the screen brings dropped cells up towards the board,
  // which the rules read (a board that no longer agrees with any world may even end the
  // game): then the trial is played again from its start with every message painted, as
  // the game would have had it.
  const auto scrolledWithoutMessages = [&] { return sandbox.dropping && sandbox.screens->text.scrolls() != 0; };
  int winner = 0;
  try {
    winner = sandbox.play(red, blue);
  } catch (const ProgramEnd&) {
    if (!scrolledWithoutMessages()) throw;
  }
  if (scrolledWithoutMessages()) {
    sandbox.begin(false);
    for (const auto& [redOrders, blueOrders] : sandbox.rounds) winner = sandbox.play(redOrders, blueOrders);
  }
  return winner;
}

const GameState& Rollout::state() const { return sandbox_->trial->game.state; }

Terrain Rollout::terrain() const { return terrainOf(sandbox_->trial->game.state); }

}  // namespace tarvos::ai
