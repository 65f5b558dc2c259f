// The game wired from the options: its title follows the pace and a recording shown, a
// recording made takes the game's keys, and a language chosen in the options replaces the
// edition's catalog.
#include "app/game_wiring.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/directory_files.h"
#include "platform/headless/headless.h"
#include "support/files.h"

namespace tarvos::testing {
namespace {

// The headless front end, keeping every title it is given.
class TitledFrontend final : public Frontend {
 public:
  // Both front ends work on the same Screens, which must outlive them. Keys, clock, pauses and
  // sounds go straight through to the headless one; the title alone is caught here.
  explicit TitledFrontend(Screens& screens) : inner_(screens, HeadlessFrontend::Options{}) {}
  std::optional<Key> pollKey() override { return inner_.pollKey(); }
  Key waitKey() override { return inner_.waitKey(); }
  DateTime now() override { return inner_.now(); }
  void pause(double seconds) override { inner_.pause(seconds); }
  void tone(double frequencyHz, double durationSeconds) override { inner_.tone(frequencyHz, durationSeconds); }
  void rest(double durationSeconds) override { inner_.rest(durationSeconds); }
  // Titles are kept in the order they came, so back() is the one now showing and size() tells
  // whether a step set a new one.
  void setTitle(const std::string& title) override { titles.push_back(title); }

  std::vector<std::string> titles;

 private:
  HeadlessFrontend inner_;
};

// Fits Edition::openCatalog: a language without a file gives no catalog and a reason in error,
// which is how the tests get a switch that fails.
std::optional<MoCatalog> openCatalogOfTheBuild(const std::string& language, std::string& error) {
  const auto file = std::filesystem::path(TARVOS_CATALOG_DIR) / language / "LC_MESSAGES/tarvos-realm.mo";
  if (!std::filesystem::exists(file)) {
    error = "no catalog for " + language;
    return std::nullopt;
  }
  return MoCatalog::parse(fileBytes(file), error);
}

// Owns what the wired game works with and logs what it reports. The callbacks of edition() hold
// this, so a bed must stay where it is and outlive the WiredGame; the tests declare it first, and
// it is therefore destroyed last.
struct WiringBed {
  explicit WiringBed(std::string replayScript = {}) : replay(std::move(replayScript)) {}
  Edition edition() {
    return Edition{.screens = screens,
                   .frontend = frontend,
                   .files = files,
                   .computerTiming = ComputerSeats::Timing{0, 0},
                   .catalog = catalog,
                   .openCatalog = openCatalogOfTheBuild,
                   .languages = {"en"},
                   .replayScript = replay,
                   .replaySecondsPerKey = 0.5,
                   .record = [this](const Key& key) { recorded.push_back(key); },
                   .seatOtherKings = nullptr,
                   .languageSwitched = [this](const std::string& language, const Translations* words) {
                     // The words are null when the game goes back to German, so the log tells "en
                     // with its catalog" from a plain "de".
                     switched.push_back(language + (words ? " with its catalog" : ""));
                   }};
  }

  Screens screens;
  // Members are built in the order of their declaration, so screens has to stand above the front
  // end that is built on it.
  TitledFrontend frontend{screens};
  MemoryFiles files;
  std::optional<MoCatalog> catalog;
  std::string replay;
  std::vector<Key> recorded;
  std::vector<std::string> switched;
};

TEST(GameWiring, TheTitleSaysThePaceAndARecordingWhileItPlays) {
  // The script is a header line with the seed, then the keys a and b. The same seed 5 is handed to
  // the game below.
  WiringBed bed("#tarvos-recording --seed 5\nab");
  CommandLine options;
  options.pace = Pace::Fast;
  WiredGame wired(options, Settings{}, 5, bed.edition());
  Game& game = wired.game();
  // The title is set while the game is wired, before any key is taken. The check also guards
  // back(), which must not be called on an empty list.
  ASSERT_FALSE(bed.frontend.titles.empty());
  EXPECT_EQ(bed.frontend.titles.back(), "Tarvos-Realm — schnell — Wiedergabe — F1 Hilfe");
  EXPECT_EQ(game.keys.waitKey(), "a");
  EXPECT_EQ(game.keys.waitKey(), "b");
  // The recording is over: the keyboard is the players' again, and the title says so.
  EXPECT_EQ(bed.frontend.titles.back(), "Tarvos-Realm — schnell — F1 Hilfe");
  // A new pace shows in the title at once, without waiting for a key.
  game.pace.setPace(Pace::Normal);
  EXPECT_EQ(bed.frontend.titles.back(), "Tarvos-Realm — normal — F1 Hilfe");
  // A recording made meanwhile takes the keys the game took.
  EXPECT_EQ(bed.recorded, (std::vector<Key>{"a", "b"}));
}

TEST(GameWiring, ALanguageChosenInTheOptionsReplacesTheEditionsCatalog) {
  WiringBed bed;
  WiredGame wired(CommandLine{}, Settings{}, 5, bed.edition());
  Game& game = wired.game();
  EXPECT_EQ(game.optionsHooks.languages, (std::vector<std::string>{"de", "en"}));
  // Remembered so that the refused switch can be shown to set no title at all.
  const size_t titles = bed.frontend.titles.size();

  // One without a catalog changes nothing.
  EXPECT_FALSE(game.optionsHooks.switchLanguage("xx"));
  EXPECT_TRUE(bed.switched.empty());
  EXPECT_EQ(bed.frontend.titles.size(), titles);

  ASSERT_TRUE(game.optionsHooks.switchLanguage("en"));
  EXPECT_TRUE(bed.catalog.has_value()) << "the edition holds the catalog it reads";
  // The addresses are compared: the game reads the very catalog that the edition holds, not a
  // copy.
  EXPECT_EQ(wired.words(), &*bed.catalog);
  EXPECT_EQ(game.tr("Mondjahr"), "Moon year");
  EXPECT_EQ(bed.frontend.titles.back(), titleOf(Pace::Normal, false, &*bed.catalog));
  // Without this, the line above would also pass if the title had stayed German with and without
  // the catalog.
  EXPECT_NE(bed.frontend.titles.back(), titleOf(Pace::Normal, false));

  // German needs no catalog, being the language of the texts themselves: the edition's catalog is
  // emptied and tr gives back what it was asked for.
  ASSERT_TRUE(game.optionsHooks.switchLanguage("de"));
  EXPECT_FALSE(bed.catalog.has_value());
  EXPECT_EQ(game.tr("Mondjahr"), "Mondjahr");
  EXPECT_EQ(bed.frontend.titles.back(), "Tarvos-Realm — normal — F1 Hilfe");
  // The refused "xx" left no entry.
  EXPECT_EQ(bed.switched, (std::vector<std::string>{"en with its catalog", "de"}));
}

}  // namespace
}  // namespace tarvos::testing
