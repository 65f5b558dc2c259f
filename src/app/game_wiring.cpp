// game_wiring.cpp: the game of the options, with its kings, its language, its pace and its
// title.
#include "app/game_wiring.h"

#include <utility>

#include "platform/key_script.h"

namespace tarvos {

uint64_t seedOfWar(const CommandLine& options, std::optional<uint64_t> recordedSeed) {
  return options.seed.value_or(recordedSeed.value_or(timeOfDaySeed()));
}

WiredGame::WiredGame(const CommandLine& options, const Settings& settings, uint64_t seed, Edition edition)
    : edition_(std::move(edition)),
      random_(seed),
      game_(Platform{edition_.screens, edition_.frontend, edition_.frontend, edition_.frontend, edition_.files}, random_),
      computer_(options, seed, edition_.computerTiming) {
  // The kings' seats come first: a recording shown answers only what no king answers.
  computer_.seat(game_);
  if (edition_.seatOtherKings) edition_.seatOtherKings(game_);
  if (edition_.catalog) game_.language = Language(*edition_.catalog);
  game_.pace.setPace(options.pace);
  if (!edition_.replayScript.empty()) {
    replay_.emplace(game_.pace, parseKeyScript(edition_.replayScript), edition_.replaySecondsPerKey);
    game_.keys.addSource(*replay_);
  }
  // The options (F2): the edition remembers them where it keeps settings; the language is
  // switched by opening its catalog, and the title follows.
  game_.options = playerOptionsOf(options, settings);
  game_.optionsHooks.languages = {"de"};
  game_.optionsHooks.languages.insert(game_.optionsHooks.languages.end(), edition_.languages.begin(),
                                      edition_.languages.end());
  game_.optionsHooks.switchLanguage = [this](const std::string& language) { return switchLanguage(language); };
  // Written key by key, so that a game that ends in any way leaves its recording whole.
  if (edition_.record) game_.keys.addTap(edition_.record);
  showTitle();
  game_.pace.onPaceChange([this](Pace) { showTitle(); });
  if (replay_) replay_->onEnd([this] { showTitle(); });
}

bool WiredGame::switchLanguage(const std::string& language) {
  std::optional<MoCatalog> opened;
  if (language != "de") {
    std::string error;
    opened = edition_.openCatalog(language, error);
    if (!opened) return false;
  }
  // The game lets go of the old catalog before it goes.
  game_.language = Language();
  edition_.catalog = std::move(opened);
  if (edition_.catalog) game_.language = Language(*edition_.catalog);
  if (edition_.languageSwitched) edition_.languageSwitched(language, words());
  showTitle();
  return true;
}

void WiredGame::showTitle() {
  edition_.frontend.setTitle(titleOf(game_.pace.pace(), replay_ && replay_->playing(), words()));
}

}  // namespace tarvos
