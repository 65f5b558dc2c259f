// F1 and F2 at the game's key waits: the help and the options show over the screen and
// leave it exactly as it was, and the game goes on as if they had not been pressed.
#include "screen/overlays.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/spell.h"
#include "battle/battle_board.h"
#include "flow/program.h"
#include "flow/order_entry.h"
#include "persist/save_file.h"
#include "persist/save_game.h"
#include "screen/drawing.h"
#include "screen/key_wait.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

const std::string kF1 = "\x1bOP";
const std::string kF2 = "\x1bOQ";

// A board with a few armies, where the overlays are taken at every key wait.
struct OverlayBed : BattleBoard {
  explicit OverlayBed(std::string_view keys) : BattleBoard(keys) {
    place(kRed, 2, 5, 10);
    place(kRed, 4, 8, 20);
    place(kBlue, 1, 12, 60);
    terrain(9, 21, terrain::kForest);
    game.keys.addFilter([this](const Key& key) { return takeOverlayKey(game, key); });
    frontend.onBlock([this] { shownAtWaits.push_back(screenText()); });
  }
  // The characters of the screen shown, line by line, as UTF-8.
  std::string screenText() const {
    if (screens.mode() == ScreenMode::Text) {
      std::string all;
      for (int line = 1; line <= kScreenLines; ++line) all += lineText(line) + "\n";
      return all;
    }
    std::string cp;
    for (int row = 0; row < kScreenLines; ++row) {
      for (int column = 0; column < kScreenColumns; ++column) {
        const auto cell = screens.graphics.textCell(row, column);
        cp += cell.used ? static_cast<char>(cell.character) : ' ';
      }
      cp += '\n';
    }
    return toUtf8(cp);
  }
  std::vector<std::string> shownAtWaits;
};

struct KeyWait {
  const char* name;
  std::function<void(Game&)> play;
  std::string keys;
  size_t overlayAt;     // the keys before F1 or F2
  const char* helpLine;  // a line of the help for this screen
};

const KeyWait kWaits[] = {
    {"a key wait", [](Game& game) { waitForKey(game); }, "x", 0, "Eine Taste führt weiter."},
    {"order entry", [](Game& game) { enterKingsOrders(game, kRed); }, "nnss\b0w" "ooooo", 3, "0         stehen bleiben"},
    {"the spell's question", [](Game& game) { castMagic(game, kRed); }, "j\r26w", 0,
     "j und Enter: der Magier zaubert; n und Enter: nicht."},
    {"the spell's cursor", [](Game& game) { castMagic(game, kRed); }, "j\r26w", 4, "w Wald, g Gebirge auf freiem Land,"},
    {"the save prompt", [](Game& game) { offerSave(game); }, "x", 0, "j   den Krieg speichern"},
    {"the graphics screen",
     [](Game& game) {
       game.screens().showGraphics();
       drawLine(game.graphics(), 0, 0, 639, 349, 14);
       waitForKey(game);
     },
     "x", 0, "Eine Taste führt weiter."},
};

void expectSameScreens(const Screens& with, const Screens& without, const char* name) {
  EXPECT_EQ(with.mode(), without.mode()) << name;
  EXPECT_TRUE(with.text.cells() == without.text.cells()) << name;
  EXPECT_EQ(with.text.cursorLine(), without.text.cursorLine()) << name;
  EXPECT_EQ(with.text.cursorColumn(), without.text.cursorColumn()) << name;
  EXPECT_EQ(with.text.currentAttribute(), without.text.currentAttribute()) << name;
  EXPECT_TRUE(with.graphics.pixels() == without.graphics.pixels()) << name;
}

TEST(Overlays, TheHelpAtEveryKindOfWaitLeavesTheScreenAndTheGameAsTheyWere) {
  for (const KeyWait& wait : kWaits) {
    std::string keys = wait.keys;
    keys.insert(wait.overlayAt, kF1 + "q");
    OverlayBed plain(wait.keys);
    OverlayBed helped(keys);
    ASSERT_NO_THROW(wait.play(plain.game)) << wait.name;
    ASSERT_NO_THROW(wait.play(helped.game)) << wait.name;
    EXPECT_EQ(helped.frontend.keysLeft(), 0u) << wait.name;
    expectSameScreens(helped.screens, plain.screens, wait.name);
    EXPECT_EQ(encodeSave(helped.game.state), encodeSave(plain.game.state)) << wait.name;

    // While it stood, the help showed this screen's keys, Tab with the pace, and F2; the
    // wait before it and the one after show the same screen.
    const size_t shown = wait.overlayAt + 1;
    ASSERT_GT(helped.shownAtWaits.size(), shown + 1) << wait.name;
    const std::string& help = helped.shownAtWaits[shown];
    EXPECT_NE(help.find(wait.helpLine), std::string::npos) << wait.name << "\n" << help;
    EXPECT_NE(help.find("Tab  Tempo umschalten, jetzt: normal"), std::string::npos) << wait.name;
    EXPECT_NE(help.find("F2   Einstellungen"), std::string::npos) << wait.name;
    EXPECT_EQ(helped.shownAtWaits[shown - 1], helped.shownAtWaits[shown + 1]) << wait.name;
  }
}

// The screens at the first key waits of the program, with `early` typed while the title
// picture stands (the game waits for no key then).
std::vector<std::string> firstWaits(std::optional<Key> early, Pace pace, std::string_view keys) {
  TestBed bed(keys);
  bed.game.pace.setPace(pace);
  bed.frontend.onPause([&] {
    if (early && bed.screens.mode() == ScreenMode::Graphics) bed.frontend.typeAhead(*early);
    early.reset();
  });
  std::vector<std::string> shown;
  bed.frontend.onBlock([&] {
    std::string all;
    for (int line = 1; line <= kScreenLines; ++line) all += bed.lineText(line) + "\n";
    shown.push_back(all);
  });
  EXPECT_THROW(runProgram(bed.game), ProgramEnd);
  return shown;
}

// F1 or F2 pressed during the title picture opens its overlay over the next screen, which
// then waits for its own key; any other key typed then is thrown away there, as ever.
TEST(Overlays, F1OrF2DuringTheTitlePictureOpensAtTheNextScreen) {
  struct Case {
    const char* name;
    Key key;
    const char* closing;  // the key that closes the overlay
    const char* shownLine;
  };
  const Case cases[] = {
      {"F1", kHelpKey, "q", "Eine Taste führt weiter."},
      {"F2", kOptionsKey, "\r", "1  Tempo"},
  };
  for (const Pace pace : {Pace::Normal, Pace::Fast}) {
    const std::vector<std::string> plain = firstWaits(std::nullopt, pace, "r");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_NE(plain[0].find("Dieses Strategiespiel"), std::string::npos) << plain[0];
    EXPECT_EQ(firstWaits("x", pace, "r"), plain) << "another key";
    for (const Case& c : cases) {
      const std::vector<std::string> shown = firstWaits(c.key, pace, std::string(c.closing) + "r");
      ASSERT_EQ(shown.size(), 3u) << c.name;
      EXPECT_NE(shown[0].find(c.shownLine), std::string::npos) << c.name << "\n" << shown[0];
      EXPECT_EQ(shown[1], plain[0]) << c.name;
      EXPECT_EQ(shown[2], plain[1]) << c.name;
    }
  }
}

TEST(Overlays, TheOptionsChangeThePaceAtOnceAndAreRememberedThenLeaveNoTrace) {
  for (const KeyWait& wait : kWaits) {
    std::string keys = wait.keys;
    // Pace to fast, opponent to computer red, level to hard, delay to 0.3, and a key
    // that changes nothing; Enter closes.
    keys.insert(wait.overlayAt, kF2 + "1233" "5" "x\r");
    OverlayBed plain(wait.keys);
    OverlayBed chosen(keys);
    std::vector<std::pair<PlayerOptions, Pace>> remembered;
    chosen.game.optionsHooks.remember = [&](const PlayerOptions& options, Pace pace) {
      remembered.emplace_back(options, pace);
      return true;
    };
    ASSERT_NO_THROW(wait.play(plain.game)) << wait.name;
    ASSERT_NO_THROW(wait.play(chosen.game)) << wait.name;
    EXPECT_EQ(chosen.frontend.keysLeft(), 0u) << wait.name;
    expectSameScreens(chosen.screens, plain.screens, wait.name);

    EXPECT_EQ(chosen.game.pace.pace(), Pace::Fast) << wait.name;
    ASSERT_EQ(remembered.size(), 5u) << wait.name << ": each change at once, not the key that changes nothing";
    const PlayerOptions expected{PlayerOptions::Opponent::ComputerRed, PlayerOptions::Level::Easy, "de", 0.3};
    EXPECT_EQ(remembered.back().first, expected) << wait.name;
    EXPECT_EQ(remembered.back().second, Pace::Fast) << wait.name;
    EXPECT_EQ(chosen.game.options.blinkDelay, 0.3) << wait.name;
  }
}

TEST(Overlays, TheOptionsShowEachChoiceAndSwitchTheLanguageOnlyWhereItCanBe) {
  OverlayBed bed(kF2 + "2" "4" "\x1b" "x");
  bool canSwitch = false;
  std::vector<std::string> asked;
  bed.game.optionsHooks.switchLanguage = [&](const std::string& language) {
    asked.push_back(language);
    return canSwitch;
  };
  bed.game.optionsHooks.remember = [](const PlayerOptions&, Pace) { return false; };
  bed.game.optionsHooks.languages = {"de", "en"};
  waitForKey(bed.game);
  ASSERT_EQ(bed.shownAtWaits.size(), 5u);
  const std::string& first = bed.shownAtWaits[1];
  EXPECT_NE(first.find("1  Tempo                      normal"), std::string::npos) << first;
  EXPECT_NE(first.find("2  Gegner im nächsten Krieg   zwei Spieler"), std::string::npos) << first;
  EXPECT_NE(first.find("4  Sprache der Texte          Deutsch"), std::string::npos) << first;
  EXPECT_NE(first.find("5  Verzögerung beim Start     keine Vorgabe"), std::string::npos) << first;
  EXPECT_NE(bed.shownAtWaits[2].find("Computer spielt Rot"), std::string::npos);
  EXPECT_NE(bed.shownAtWaits[2].find("Nicht gemerkt: die Einstellungen ließen sich nicht schreiben."), std::string::npos)
      << "a choice that could not be kept is not said to be";
  EXPECT_EQ(asked, std::vector<std::string>{"en"});
  EXPECT_EQ(bed.game.options.language, "de") << "a catalog that cannot be opened leaves the language";
  EXPECT_EQ(bed.shownAtWaits[4], bed.shownAtWaits[0]) << "Esc closed the options";
}

}  // namespace
}  // namespace tarvos::testing
