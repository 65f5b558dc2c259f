// The players' home folder: where it lies, and filling it with the shipped worlds without
// ever touching what the players keep there.
#include "desktop/home_folder.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tarvos {
namespace {

namespace fs = std::filesystem;

// Checks how the home path is chosen from two environment values, then how that folder is filled
// on a real file system. The first test is a plain table; the others share a fixture that builds a
// fresh temporary tree for each test. SetUp fills the shipped folder but leaves the home path
// uncreated, so each test first decides what already stands there and then calls
// preparePlayersHome. An empty returned string means success, while worlds that had to be skipped
// are reported through the optional notices list without failing the call.
TEST(PlayersHomeFolder, FollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    // No value means that neither variable gives an absolute path to build on, as with HOME
    // "anna".
    std::optional<fs::path> expected;
  };
  const Case cases[] = {
      {"/data", "/home/anna", fs::path("/data/tarvos-realm")},
      {nullptr, "/home/anna", fs::path("/home/anna/.local/share/tarvos-realm")},
      {"", "/home/anna", fs::path("/home/anna/.local/share/tarvos-realm")},
      // A relative XDG_DATA_HOME is to be ignored, or the folder would move with the
      // current folder.
      {"data", "/home/anna", fs::path("/home/anna/.local/share/tarvos-realm")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "anna", std::nullopt},
  };
  for (const Case& c : cases) {
    // The null checks in the message matter, since streaming a null C string is undefined
    // behaviour.
    EXPECT_EQ(playersHomeFolder(c.xdgDataHome, c.home), c.expected)
        << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
  }
}

class PreparePlayersHome : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvos-home-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern must be writable and root can
    // be taken from it only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    shipped = root / "shipped";
    fs::create_directories(shipped);
    put(shipped / "first.tvr", "shipped first");
    put(shipped / "duell.tvr", "shipped duell");
    // The expected name lists leave this file out, which shows that only worlds are copied.
    put(shipped / "README", "not a world");
    // The parent "data" is missing as well, so preparing the home has to create two levels.
    home = root / "data" / "tarvos-realm";
  }
  void TearDown() override { fs::remove_all(root); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. The parent folder must already exist.
  static void put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  std::vector<std::string> namesInHome() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified. Sorting goes by byte value, so "DUELL.TVR" comes before
    // "first.tvr".
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root, shipped, home;
};

TEST_F(PreparePlayersHome, CreatesTheFolderAndCopiesTheShippedWorlds) {
  ASSERT_EQ(preparePlayersHome(home, shipped), "");
  EXPECT_EQ(namesInHome(), (std::vector<std::string>{"duell.tvr", "first.tvr"}));
  EXPECT_EQ(testing::fileBytes(home / "first.tvr"), "shipped first");
  // A second start finds everything there and changes nothing.
  ASSERT_EQ(preparePlayersHome(home, shipped), "");
  EXPECT_EQ(namesInHome(), (std::vector<std::string>{"duell.tvr", "first.tvr"}));
}

TEST_F(PreparePlayersHome, NeverReplacesThePlayersFiles) {
  fs::create_directories(home);
  put(home / "first.tvr", "edited by the players");
  put(home / "DUELL.TVR", "their own duell");  // the game would load this one as "duell"
  put(home / "war.sps", "a saved war");
  ASSERT_EQ(preparePlayersHome(home, shipped), "");
  EXPECT_EQ(namesInHome(), (std::vector<std::string>{"DUELL.TVR", "first.tvr", "war.sps"}));
  EXPECT_EQ(testing::fileBytes(home / "first.tvr"), "edited by the players");
  EXPECT_EQ(testing::fileBytes(home / "DUELL.TVR"), "their own duell");
}

TEST_F(PreparePlayersHome, CopiesAWorldAddedByAnUpdate) {
  ASSERT_EQ(preparePlayersHome(home, shipped), "");
  put(home / "first.tvr", "edited by the players");
  // Added after the first call, so the second one meets a home with one edited world, one
  // untouched and one missing.
  put(shipped / "neu.tvr", "new in this version");
  ASSERT_EQ(preparePlayersHome(home, shipped), "");
  EXPECT_EQ(testing::fileBytes(home / "neu.tvr"), "new in this version");
  EXPECT_EQ(testing::fileBytes(home / "first.tvr"), "edited by the players");
}

TEST_F(PreparePlayersHome, WithoutShippedWorldsTheFolderIsStillMade) {
  ASSERT_EQ(preparePlayersHome(home, root / "nowhere"), "");
  EXPECT_TRUE(fs::is_directory(home));
  EXPECT_TRUE(namesInHome().empty());
}

TEST_F(PreparePlayersHome, AFolderThatCannotBeMadeIsAnError) {
  // Only the parent is made, so that the next line can put a plain file at the home path itself.
  fs::create_directories(home.parent_path());
  put(home, "a file where the folder should be");
  const std::string error = preparePlayersHome(home, shipped);
  EXPECT_NE(error.find(home.string()), std::string::npos) << error;
}

// A data folder that is a symbolic link to nothing is named as such, not as "File exists".
TEST_F(PreparePlayersHome, ADanglingLinkOnTheWayIsNamed) {
  // The link takes the place of the home's parent, and its target is never created.
  fs::create_symlink(root / "gone", root / "data");
  const std::string error = preparePlayersHome(home, shipped);
  EXPECT_NE(error.find((root / "data").string() + " is a symbolic link to " + (root / "gone").string() +
                       ", which does not exist"),
            std::string::npos)
      << error;
}

// Something else with a shipped world's name stays, but the world that is missing for it is said.
TEST_F(PreparePlayersHome, AWorldThatCannotBeCopiedInIsNamed) {
  // Differs from the shipped "first.tvr" in case, yet still blocks it.
  fs::create_directories(home / "First.tvr");
  fs::create_symlink("nowhere.tvr", home / "duell.tvr");
  put(shipped / "neu.tvr", "new");
  std::vector<std::string> notices;
  ASSERT_EQ(preparePlayersHome(home, shipped, &notices), "");
  // The test leaves the order of the notices open and compares them sorted.
  std::sort(notices.begin(), notices.end());
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "the world duell.tvr is not copied into " + home.string() + ": a symbolic link to nothing has its name",
                         "the world first.tvr is not copied into " + home.string() + ": a folder has its name"}));
  // Two blocked worlds do not keep the third from being copied.
  EXPECT_EQ(testing::fileBytes(home / "neu.tvr"), "new");
  EXPECT_TRUE(fs::is_directory(home / "First.tvr"));
  // is_symlink looks at the link itself; a check that follows it would find nothing here.
  EXPECT_TRUE(fs::is_symlink(home / "duell.tvr"));
}

}  // namespace
}  // namespace tarvos
