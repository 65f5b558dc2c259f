// Files in a real folder: names without regard to case, safe names, and writes that
// never destroy the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

class DirectoryFilesTest : public ::testing::Test {
 protected:
  std::string contents(const std::string& name) {
    std::ifstream file(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  testing::TempFolder folder{"files"};
  std::filesystem::path directory = folder.path();
};

TEST_F(DirectoryFilesTest, NamesMatchWithoutRegardToCase) {
  DirectoryFiles files(directory.string());
  ASSERT_EQ(files.write("first.tvr", "world"), "");
  ASSERT_EQ(files.write("Notes.SPS", "save"), "");
  EXPECT_EQ(files.read("FIRST.TVR").data, "world");
  EXPECT_EQ(files.list("tvr"), std::vector<std::string>{"first.tvr"});
  EXPECT_EQ(files.list("SPS"), std::vector<std::string>{"Notes.SPS"});
  ASSERT_EQ(files.write("First.tvr", "new"), "");  // replaces, does not add a second file
  EXPECT_EQ(files.list("tvr"), std::vector<std::string>{"first.tvr"});
  EXPECT_EQ(contents("first.tvr"), "new");
  EXPECT_TRUE(files.freeBytes().has_value());
}

TEST_F(DirectoryFilesTest, NamesThatWouldLeaveTheFolderAreRefused) {
  DirectoryFiles files(directory.string());
  for (const char* name : {"../x.tvr", "a/b.tvr", ".hidden.tvr", ".tvr", "", "a\\b.tvr"}) {
    EXPECT_NE(files.write(name, "x"), "") << name;
    EXPECT_FALSE(files.read(name).ok) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(directory.parent_path() / "x.tvr"));
}

TEST_F(DirectoryFilesTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  DirectoryFiles files(directory.string());
  ASSERT_EQ(files.write("game.sps", "the old save"), "");
  for (size_t cut : {0u, 1u, 5u, 20u}) {
    files.failWritesAfter(cut);
    EXPECT_NE(files.write("game.sps", std::string(40, 'n')), "") << cut;
    EXPECT_EQ(contents("game.sps"), "the old save") << cut;
  }
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++entries;
  EXPECT_EQ(entries, 1u);  // no temporary file is left behind
}

TEST_F(DirectoryFilesTest, AMissingFileSaysSo) {
  DirectoryFiles files(directory.string());
  const auto result = files.read("nothere.tvr");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

// The game's names are code page 437, the folder's UTF-8: a world named on the desktop is
// listed and read under the name the players type, and a name they type is stored as UTF-8.
TEST_F(DirectoryFilesTest, NamesBeyondAsciiAreUtf8OnDisk) {
  DirectoryFiles files(directory.string());
  std::ofstream(directory / "Wüste.tvr") << "sand";
  EXPECT_EQ(files.list("tvr"), std::vector<std::string>{"Wüste.tvr"_cp});
  EXPECT_EQ(files.read("Wüste.tvr"_cp).data, "sand");
  ASSERT_EQ(files.write("Größe.tvr"_cp, "hills"), "");
  EXPECT_EQ(contents("Größe.tvr"), "hills");
  EXPECT_EQ(files.list("tvr"), (std::vector<std::string>{"Größe.tvr"_cp, "Wüste.tvr"_cp}));
}

// Names the players could neither read in the listing nor type back are not listed.
TEST_F(DirectoryFilesTest, NamesTheGameCannotShowAreLeftOutOfTheListing) {
  DirectoryFiles files(directory.string());
  for (const char* name : {"bad\xFF.tvr", "line\nbreak.tvr", "euro€.tvr", "ok.tvr"}) {
    std::ofstream(directory / name) << "x";
  }
  EXPECT_EQ(files.list("tvr"), std::vector<std::string>{"ok.tvr"});
}

// A pipe would block the game until someone writes to it; it and a folder are refused at once.
TEST_F(DirectoryFilesTest, WhatIsNoPlainFileIsRefusedWithoutWaiting) {
  DirectoryFiles files(directory.string());
  std::filesystem::create_directory(directory / "folder.tvr");
  ASSERT_EQ(mkfifo((directory / "pipe.tvr").c_str(), 0644), 0);
  for (const char* name : {"folder.tvr", "pipe.tvr"}) {
    const auto result = files.read(name);
    EXPECT_FALSE(result.ok) << name;
    EXPECT_FALSE(result.error.empty()) << name;
  }
}

}  // namespace
}  // namespace tarvos
