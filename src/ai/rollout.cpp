// rollout.cpp: the planner's own game, its machine that answers every wait at once, and its
// rounds.
#include "ai/rollout.h"

#include <optional>

#include "battle/movement.h"
#include "platform/directory_files.h"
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
  std::unique_ptr<Screens> screens;
  uint64_t pristineGraphics = 0;
  std::optional<Trial> trial;
};

Rollout::Rollout() : sandbox_(std::make_unique<Sandbox>()) {}

Rollout::Rollout(const GameState& state, uint64_t seed) : Rollout() { restart(state, seed); }

void Rollout::restart(const GameState& state, uint64_t seed) {
  Sandbox& sandbox = *sandbox_;
  sandbox.trial.reset();
  // The movement phase only writes the text screen: that is made blank again. Should a
  // trial ever have touched the rest, the screens are made anew.
  if (!sandbox.screens || sandbox.screens->mode() != ScreenMode::Text ||
      sandbox.screens->graphics.revision() != sandbox.pristineGraphics) {
    sandbox.screens = std::make_unique<Screens>();
    sandbox.pristineGraphics = sandbox.screens->graphics.revision();
  } else {
    sandbox.screens->text = TextScreen{};
  }
  Game& game = sandbox.trial.emplace(*sandbox.screens, seed).game;
  game.state = state;
  // The board is painted from the landscape as it stands, not as it was stored.
  game.state.terrainMap = state.boardTerrain;
  drawBoardFrame(game);
  drawTerrain(game);
  drawAllArmies(game);
}

Rollout::~Rollout() = default;

int Rollout::nextSteps() const {
  const int phase = sandbox_->trial->game.state.yearPhase;
  return stepsForYear(phase >= 1 && phase < kSunYear ? phase + 1 : 1);
}

int Rollout::playRound(const RoundPlan& red, const RoundPlan& blue) {
  GameState& state = sandbox_->trial->game.state;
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
  const std::optional<Victory> victory = runMovementPhase(sandbox_->trial->game);
  return victory ? victory->winner : 0;
}

const GameState& Rollout::state() const { return sandbox_->trial->game.state; }

Terrain Rollout::terrain() const { return terrainOf(sandbox_->trial->game.state); }

}  // namespace tarvos::ai
