// Files in a real folder: names without regard to case, safe names, and writes that
// never destroy the old file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/cp437.h"
#include "platform/directory_files.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tarvos {
namespace {

class DirectoryFilesTest : public ::testing::Test {
 protected:
  std::string contents(const std::string& name) { return testing::fileBytes(directory / name); }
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

// A folder or a pipe cannot be opened as a world or a save, so the listing leaves it out.
TEST_F(DirectoryFilesTest, OnlyPlainFilesAreListed) {
  DirectoryFiles files(directory.string());
  std::filesystem::create_directory(directory / "ordner.tvr");
  ASSERT_EQ(mkfifo((directory / "pipe.tvr").c_str(), 0644), 0);
  std::ofstream(directory / "welt.tvr") << "x";
  std::filesystem::create_symlink("welt.tvr", directory / "link.tvr");
  EXPECT_EQ(files.list("tvr"), (std::vector<std::string>{"link.tvr", "welt.tvr"}));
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

// What a write of this user gives, run in a child process under the user "nobody" when the
// tests run as root, who could open any file.
std::string asOrdinaryUser(const std::function<std::string()>& act) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::string result = act();
    const bool sent = ::write(pipeFds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 3);
  }
  close(pipeFds[1]);
  std::string result;
  char buffer[256];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return result;
}

std::string writeAsOrdinaryUser(const std::filesystem::path& directory, const std::string& name,
                                const std::string& data) {
  return asOrdinaryUser([&] { return DirectoryFiles(directory.string()).write(name, data); });
}

std::set<std::string> entriesOf(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.insert(entry.path().filename());
  return names;
}

// Renaming a new file over the old one would bypass the old one's protection: a file that
// this user could not open for writing is kept and the write refused with a reason.
TEST_F(DirectoryFilesTest, AFileThisUserMayNotWriteIsKeptAndTheWriteRefused) {
  const bool root = geteuid() == 0;
  // A folder every user may write in, as a shared one is.
  std::filesystem::permissions(directory, std::filesystem::perms::all);
  std::ofstream(directory / "mine.sps") << "protected save";
  ASSERT_EQ(chmod((directory / "mine.sps").c_str(), 0444), 0);
  if (root) {
    ASSERT_EQ(chown((directory / "mine.sps").c_str(), 65534, 65534), 0);
  }
  std::vector<std::string> names = {"mine.sps", "MINE.SPS"};
  if (root) {
    // Someone else's file, which this user may read but not write.
    std::ofstream(directory / "theirs.sps") << "protected save";
    ASSERT_EQ(chmod((directory / "theirs.sps").c_str(), 0644), 0);
    names.push_back("theirs.sps");
  }
  const auto before = entriesOf(directory);
  for (const std::string& name : names) {
    EXPECT_EQ(toUtf8(writeAsOrdinaryUser(directory, name, "new")), "Datei ist schreibgeschützt") << name;
    std::string stored = name == "theirs.sps" ? "theirs.sps" : "mine.sps";
    EXPECT_EQ(contents(stored), "protected save") << name;
  }
  EXPECT_EQ(entriesOf(directory), before) << "no temporary file is left";
}

// A private save stays private; a new file gets what the umask allows, as any new file.
TEST_F(DirectoryFilesTest, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  DirectoryFiles files(directory.string());
  for (const mode_t mode : {0600, 0640, 0664}) {
    std::ofstream(directory / "kept.sps") << "old";
    ASSERT_EQ(chmod((directory / "kept.sps").c_str(), mode), 0);
    ASSERT_EQ(files.write("kept.sps", "new"), "");
    struct stat info {};
    ASSERT_EQ(stat((directory / "kept.sps").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(contents("kept.sps"), "new");
  }
  const mode_t userMask = umask(0);
  for (const mode_t mask : {022, 027, 077}) {
    umask(mask);
    const std::string name = "new" + std::to_string(mask) + ".tvr";
    const std::string error = files.write(name, "world");
    struct stat info {};
    const int statResult = stat((directory / name).c_str(), &info);
    umask(0);
    ASSERT_EQ(error, "");
    ASSERT_EQ(statResult, 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
  }
  umask(userMask);
}

// A rename that fails (here over a folder of the same name) is an error, never a success,
// and leaves nothing behind.
TEST_F(DirectoryFilesTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile) {
  DirectoryFiles files(directory.string());
  std::filesystem::create_directory(directory / "krieg.sps");
  std::ofstream(directory / "krieg.sps" / "inside") << "x";
  EXPECT_EQ(files.write("krieg.sps", "save"), "ist ein Verzeichnis"_cp);
  EXPECT_EQ(entriesOf(directory), std::set<std::string>{"krieg.sps"});
  EXPECT_TRUE(std::filesystem::is_directory(directory / "krieg.sps"));
}

// A game killed while saving leaves its hidden temporary file; the next start removes
// such files, and only those.
TEST_F(DirectoryFilesTest, LeftoversOfAKilledSaveAreRemovedAndNothingElse) {
  for (const char* name : {".tarvos-Ab3xYz", ".tarvos-000000", ".tarvos-abc", ".tarvos-abcdefg", ".tarvos-AB_DEF",
                           "tarvos-ABCDEF", ".tarvos-ABCDEF.sps", "krieg.sps"}) {
    std::ofstream(directory / name) << "x";
  }
  std::filesystem::create_directory(directory / ".tarvos-Folder");
  std::filesystem::create_symlink("krieg.sps", directory / ".tarvos-Linked");
  DirectoryFiles files(directory.string());
  EXPECT_EQ(files.removeLeftovers(), 2);
  EXPECT_EQ(entriesOf(directory), (std::set<std::string>{".tarvos-abc", ".tarvos-abcdefg", ".tarvos-AB_DEF",
                                                         "tarvos-ABCDEF", ".tarvos-ABCDEF.sps", "krieg.sps",
                                                         ".tarvos-Folder", ".tarvos-Linked"}));
}

// The players read every reason in German, whatever the system reports.
TEST_F(DirectoryFilesTest, EveryReasonIsGermanAlsoForErrorsWithoutWordsOfTheirOwn) {
  std::filesystem::create_symlink("b.tvr", directory / "a.tvr");
  std::filesystem::create_symlink("a.tvr", directory / "b.tvr");
  DirectoryFiles files(directory.string());
  EXPECT_EQ(files.read("a.tvr").error, "zu viele symbolische Verknüpfungen"_cp);
  for (int error = 1; error < 134; ++error) {
    const std::string reason = fileErrorReason(error);
    EXPECT_EQ(reason.find(std::strerror(error)), std::string::npos) << error << ": " << reason;
  }
  EXPECT_EQ(fileErrorReason(EXDEV), "Fehler des Dateisystems Nr. " + std::to_string(EXDEV));
}

// Two folders holding the same names in different case list them in one order.
TEST_F(DirectoryFilesTest, TheListingIsSortedWithoutRegardToCase) {
  DirectoryFiles files(directory.string());
  for (const char* name : {"FIRST .TVR", "duell.tvr", "Alpha.tvr", "alpha.TVR", "zeta.tvr"}) {
    std::ofstream(directory / name) << "x";
  }
  EXPECT_EQ(files.list("tvr"), (std::vector<std::string>{"Alpha.tvr", "alpha.TVR", "duell.tvr", "FIRST .TVR", "zeta.tvr"}));
}

// A save through a symbolic link writes the file the link points to, also one in another
// folder or at the end of a chain of links, and a dangling link gets its target made; the
// links stay links.
TEST_F(DirectoryFilesTest, AWriteThroughASymbolicLinkWritesItsTarget) {
  DirectoryFiles files(directory.string());
  std::filesystem::create_directory(directory / "elsewhere");
  std::ofstream(directory / "elsewhere" / "real.sps") << "old";
  std::filesystem::create_symlink("elsewhere/real.sps", directory / "near.sps");
  std::filesystem::create_symlink(directory / "near.sps", directory / "chain.sps");
  std::filesystem::create_symlink("elsewhere/later.sps", directory / "dangling.sps");
  ASSERT_EQ(chmod((directory / "elsewhere" / "real.sps").c_str(), 0640), 0);

  ASSERT_EQ(files.write("near.sps", "via near"), "");
  EXPECT_EQ(contents("elsewhere/real.sps"), "via near");
  ASSERT_EQ(files.write("CHAIN.sps", "via chain"), "");
  EXPECT_EQ(contents("elsewhere/real.sps"), "via chain");
  ASSERT_EQ(files.write("dangling.sps", "made"), "");
  EXPECT_EQ(contents("elsewhere/later.sps"), "made");
  for (const char* link : {"near.sps", "chain.sps", "dangling.sps"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(directory / link)) << link;
  }
  struct stat info {};
  ASSERT_EQ(stat((directory / "elsewhere" / "real.sps").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(entriesOf(directory / "elsewhere"), (std::set<std::string>{"later.sps", "real.sps"}));
}

// A file of several names stays one file: every name shows the new save, longer or shorter.
TEST_F(DirectoryFilesTest, AHardLinkedSaveStaysJoined) {
  DirectoryFiles files(directory.string());
  std::ofstream(directory / "krieg.sps") << "the old save";
  std::filesystem::create_hard_link(directory / "krieg.sps", directory / "copy.sps");
  for (const std::string& data : {std::string(5000, 'l'), std::string("short")}) {
    ASSERT_EQ(files.write("krieg.sps", data), "");
    EXPECT_EQ(contents("krieg.sps"), data);
    EXPECT_EQ(contents("copy.sps"), data);
    EXPECT_EQ(std::filesystem::hard_link_count(directory / "krieg.sps"), 2u);
  }
  EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"copy.sps", "krieg.sps"}));
  // A write that fails before the new content is whole touches neither name.
  files.failWritesAfter(2);
  EXPECT_NE(files.write("krieg.sps", "never whole"), "");
  EXPECT_EQ(contents("copy.sps"), "short");
}

// A new file never replaces one of its name in any case, nor anything else of that name.
TEST_F(DirectoryFilesTest, ANewFileNeverReplacesOne) {
  DirectoryFiles files(directory.string());
  std::ofstream(directory / "Autosave.sps") << "another war";
  std::filesystem::create_directory(directory / "ordner.sps");
  std::filesystem::create_symlink("nowhere.sps", directory / "link.sps");
  std::string reason;
  for (const char* name : {"autosave.sps", "Autosave.sps", "ordner.sps", "link.sps"}) {
    EXPECT_EQ(files.writeNew(name, "mine", reason), Files::NewFile::NameTaken) << name;
  }
  EXPECT_EQ(contents("Autosave.sps"), "another war");
  EXPECT_FALSE(std::filesystem::exists(directory / "nowhere.sps"));
  EXPECT_EQ(files.writeNew("autosav2.sps", "mine", reason), Files::NewFile::Written);
  EXPECT_EQ(contents("autosav2.sps"), "mine");
  files.failWritesAfter(1);
  EXPECT_EQ(files.writeNew("autosav3.sps", "mine", reason), Files::NewFile::Failed);
  EXPECT_EQ(reason, fileErrorReason(ENOSPC));
  EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"Autosave.sps", "autosav2.sps", "ordner.sps", "link.sps"}));
}

// The temporary file of a game saving at this moment is locked by it; a start-up beside it
// leaves it alone and removes only what nobody holds.
TEST_F(DirectoryFilesTest, ATemporaryFileARunningGameWritesIsKept) {
  std::ofstream(directory / ".tarvos-Writes") << "half a save";
  std::ofstream(directory / ".tarvos-Killed") << "half a save";
  const int writer = open((directory / ".tarvos-Writes").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  DirectoryFiles files(directory.string());
  EXPECT_EQ(files.removeLeftovers(), 1);
  EXPECT_EQ(entriesOf(directory), std::set<std::string>{".tarvos-Writes"});
  close(writer);
  EXPECT_EQ(files.removeLeftovers(), 1);
  EXPECT_TRUE(entriesOf(directory).empty());
}

// A recording begins as a save does and then grows key by key: through a link into its
// target, never over a file it may not write, and a device is written as it is.
TEST_F(DirectoryFilesTest, AGrowingFileBeginsAsSafelyAsASave) {
  std::ofstream(directory / "old.rec") << "an old recording, longer than the new one";
  std::filesystem::create_symlink("old.rec", directory / "link.rec");
  {
    GrowingFile file;
    ASSERT_EQ(file.start((directory / "link.rec").string(), "#first\n"), "");
    EXPECT_EQ(contents("old.rec"), "#first\n");
    EXPECT_TRUE(file.append("x\n"));
    EXPECT_TRUE(file.append("y\n"));
    EXPECT_EQ(contents("old.rec"), "#first\nx\ny\n");
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "link.rec"));
  }
  // A recording this user may not write stays as it is.
  std::filesystem::permissions(directory, std::filesystem::perms::all);
  std::ofstream(directory / "theirs.rec") << "their recording";
  ASSERT_EQ(chmod((directory / "theirs.rec").c_str(), 0444), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown((directory / "theirs.rec").c_str(), 65534, 65534), 0);
  }
  const std::string path = (directory / "theirs.rec").string();
  EXPECT_EQ(asOrdinaryUser([&] { return GrowingFile().start(path, "#first\n"); }), "it is write-protected");
  EXPECT_EQ(contents("theirs.rec"), "their recording");

  std::filesystem::create_directory(directory / "folder.rec");
  GrowingFile refused;
  EXPECT_NE(refused.start((directory / "folder.rec").string(), "#first\n"), "");
  EXPECT_FALSE(refused.isOpen());
  EXPECT_FALSE(refused.append("x"));
  GrowingFile device;
  EXPECT_EQ(device.start("/dev/null", "#first\n"), "");
  EXPECT_TRUE(device.append("x"));
  EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"folder.rec", "link.rec", "old.rec", "theirs.rec"}));
}

}  // namespace
}  // namespace tarvos
