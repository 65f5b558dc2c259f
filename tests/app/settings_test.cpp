// The players' settings: where the file lies, reading it back as written, a damaged file
// that loses only its damaged lines, and the command line winning over it.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "support/files.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

namespace fs = std::filesystem;
using Computer = CommandLine::Computer;

// XDG_CONFIG_HOME counts when it is an absolute path; empty or relative, it is passed over like an
// unset one and .config under the home folder is used. The home must be absolute as well, so
// "anna" gives no file, just as no home does.
TEST(SettingsFile, FollowsXdgConfigHomeElseHome) {
  struct Case {
    const char* xdgConfigHome;
    const char* home;
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/conf", "/home/anna", fs::path("/conf/tarvos-realm/settings")},
      {nullptr, "/home/anna", fs::path("/home/anna/.config/tarvos-realm/settings")},
      {"", "/home/anna", fs::path("/home/anna/.config/tarvos-realm/settings")},
      {"conf", "/home/anna", fs::path("/home/anna/.config/tarvos-realm/settings")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "anna", std::nullopt},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so an unset variable is spelled out for the
    // message.
    EXPECT_EQ(settingsFile(c.xdgConfigHome, c.home), c.expected)
        << "XDG_CONFIG_HOME=" << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)");
  }
}

TEST(Settings, WrittenAndReadBackWhole) {
  const testing::TempFolder folder("settings");
  // Nothing here creates the two folders above the file, so the write has to make them.
  const fs::path file = folder / "config/tarvos-realm/settings";
  const Settings chosen{.pace = Pace::Fast, .opponent = Computer::Blue, .level = ai::Level::Hard, .language = "en", .blinkDelay = 0.3};
  // writeSettings gives back an empty text when it succeeded and a reason when it failed.
  ASSERT_EQ(writeSettings(file, chosen), "");
  EXPECT_EQ(readSettings(file), chosen);

  // Written again, the file is replaced, and nothing is left beside it.
  const Settings fewer{.pace = Pace::Instant, .opponent = Computer::None};
  ASSERT_EQ(writeSettings(file, fewer), "");
  EXPECT_EQ(readSettings(file), fewer);
  // Counts the entries of the folder: the settings file is the one that may be there, and a
  // leftover from writing would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(Settings, DamagedLinesAreLostAloneAndNothingFails) {
  // The pieces join into one text, read line by line. The last line has no spaces round its equals
  // sign, but some at both ends and a carriage return, and still counts. The space after \xff also
  // ends that escape, which would otherwise take in any hex digits that follow.
  const Settings read = parseSettings(
      "pace = fast\n"
      "opponent = somebody\n"   // no such opponent
      "language = ../../etc\n"  // no language's name
      "blink-delay = 7\n"       // more than the game's question allows
      "\x01\xff garbage without an equals sign\n"
      "unknown = 3\n"
      "level = easy\n"
      "  language=en  \r\n");
  EXPECT_EQ(read, (Settings{.pace = Pace::Fast, .level = ai::Level::Easy, .language = "en"}));

  struct Case {
    std::string text;
    Settings expected;
  };
  // A bad value does not undo an earlier good one: "fast" outlives "turbo". A number must fill the
  // whole value, hence no 0.3x. A nan compares false with either limit, so a check that merely
  // looks for too small or too large would let it pass. "none" is a choice of its own and differs
  // from no opponent line.
  const Case cases[] = {
      {"", {}},
      {"blink-delay = 0.25", {.blinkDelay = 0.25}},
      {"blink-delay = nan", {}},
      {"blink-delay = -0.1", {}},
      {"blink-delay = 0.3x", {}},
      {"# pace = fast", {}},
      {"pace = fast\npace = turbo", {.pace = Pace::Fast}},
      {"opponent = none", {.opponent = Computer::None}},
      {"level = hard\nlevel = expert", {.level = ai::Level::Hard}},
      {std::string(100000, '='), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSettings(c.text), c.expected) << c.text;
}

TEST(Settings, UnreadableFilesGiveNoSettings) {
  const testing::TempFolder folder("settings");
  EXPECT_EQ(readSettings(folder / "missing"), Settings{});
  EXPECT_EQ(readSettings(folder.path()), Settings{});  // a folder where the file should be
  // A megabyte of filling stands before a good pace line. The empty result shows that so large a
  // file is given up whole, not read for its good lines.
  std::ofstream(folder / "huge", std::ios::binary) << std::string(1 << 20, 'x') << "\npace = fast\n";
  EXPECT_EQ(readSettings(folder / "huge"), Settings{});
}

TEST(Settings, AFailedWriteLeavesTheOldFile) {
  const testing::TempFolder folder("settings");
  const fs::path file = folder / "settings";
  ASSERT_EQ(writeSettings(file, Settings{.pace = Pace::Fast}), "");
  const std::string before = testing::fileBytes(file);
  // A file where the folder should be cannot become one.
  EXPECT_NE(writeSettings(file / "settings", Settings{}), "");
  EXPECT_EQ(testing::fileBytes(file), before);
  // Permission bits do not hold root back, so the rest would prove nothing there. The checks above
  // have already run.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  // The folder loses its write bit while the file keeps its own. Overwriting the file in place
  // would still work, so the failure expected next shows that a write needs a new entry in the
  // folder.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(writeSettings(file, Settings{.pace = Pace::Instant}), "");
  // The rights come back before the test ends, since without them nothing in the folder could be
  // deleted.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(testing::fileBytes(file), before);
}

TEST(Settings, TheCommandLineWinsForItsRun) {
  CommandLine options;
  // The settings go in first and the parser then overwrites what the words name. The other way
  // round, the settings would win.
  applySettings(Settings{.pace = Pace::Fast, .opponent = Computer::Blue, .level = ai::Level::Easy, .language = "en"}, options);
  const char* argv[] = {"tarvos", "--speed", "instant", "--language", "de"};
  std::ostringstream out, err;
  // The words are string literals, which must not be written to; the cast holds as long as the
  // parser merely reads them.
  ASSERT_EQ(parseCommandLine(5, const_cast<char**>(argv), options, out, err, {"en"}), std::nullopt) << err.str();
  EXPECT_EQ(options.pace, Pace::Instant);
  EXPECT_EQ(options.language, "de");
  EXPECT_EQ(options.computer, Computer::Blue);  // not given: the settings' opponent
  EXPECT_EQ(options.level, ai::Level::Easy);
}

// The options keep what the players change and nothing that only this run's command line
// chose; the file follows every change.
TEST(Settings, TheOptionsKeepWhatIsChangedAndNotWhatTheCommandLineChose) {
  const testing::TempFolder folder("settings");
  const fs::path file = folder / "tarvos-realm/settings";
  const Settings before{.language = "en"};
  CommandLine options;
  applySettings(before, options);
  options.computer = Computer::Blue;  // --computer blue for this run
  options.pace = Pace::Fast;          // --speed fast
  PlayerOptions shown = playerOptionsOf(options, before);
  EXPECT_EQ(shown.opponent, PlayerOptions::Opponent::ComputerBlue);
  EXPECT_EQ(shown.language, "en");
  // The keeper gets the options and the pace as the run began. Values handed back unchanged, here
  // the blue computer and the fast pace, can thus be told from choices and stay out of the file.
  SettingsKeeper keeper(file, before, shown, options.pace);

  PlayerOptions chosen = shown;
  chosen.level = PlayerOptions::Level::Hard;
  ASSERT_TRUE(keeper.remember(chosen, Pace::Fast));
  EXPECT_EQ(readSettings(file), (Settings{.level = ai::Level::Hard, .language = "en"}));
  chosen.blinkDelay = 0.1;
  // Instant differs from the pace at the start, so from here on the pace is written too.
  ASSERT_TRUE(keeper.remember(chosen, Pace::Instant));
  EXPECT_EQ(readSettings(file), (Settings{.pace = Pace::Instant, .level = ai::Level::Hard, .language = "en", .blinkDelay = 0.1}));
  // Two people is a choice against a computer and is stored as None, not as a missing line. The
  // emptied blink delay, on the other hand, drops out of the file again.
  chosen.opponent = PlayerOptions::Opponent::TwoPeople;
  chosen.blinkDelay.reset();
  ASSERT_TRUE(keeper.remember(chosen, Pace::Instant));
  EXPECT_EQ(readSettings(file), (Settings{.pace = Pace::Instant, .opponent = Computer::None, .level = ai::Level::Hard,
                                          .language = "en"}));

  // With no path there is nowhere to write, and remember says so with false.
  SettingsKeeper nowhere(std::nullopt, before, shown, options.pace);
  EXPECT_FALSE(nowhere.remember(chosen, Pace::Normal)) << "a run without settings keeps nothing";
}

}  // namespace
}  // namespace tarvos
