// directory_files.h: world and save files in a real directory (the current one by default).
// The game's names are code page 437; on disk they are UTF-8, as the rest of the system has them.
#pragma once

#include <string>

#include "platform/platform.h"

namespace tarvos {

class DirectoryFiles final : public Files {
 public:
  explicit DirectoryFiles(std::string directory = ".") : directory_(std::move(directory)) {}

  std::vector<std::string> list(std::string_view extension) override;
  std::optional<uint64_t> freeBytes() override;
  ReadResult read(std::string_view name) override;
  // A name reached through a symbolic link writes the link's target, and the link stays. A
  // file of several hard links is written in place once the new content is safe, so that
  // the links stay joined; where the room for it cannot be reserved first, the name is
  // replaced and the other links keep the old content.
  std::string write(std::string_view name, std::string_view data) override;
  NewFile writeNew(std::string_view name, std::string_view data, std::string& reason) override;

  // Removes the temporary files that a game killed while writing left in the folder (only
  // plain files named as this program names them, and none that a running game holds
  // locked while it writes it); returns how many.
  int removeLeftovers();

  // Set by tests to make the next write fail after this many bytes, as a full disk would.
  void failWritesAfter(std::optional<size_t> bytes) { failAfter_ = bytes; }

 private:
  std::string pathOf(std::string_view name) const { return directory_ + "/" + std::string(name); }
  // The existing file whose UTF-8 name equals this one without regard to case, if any.
  std::optional<std::string> findIgnoringCase(std::string_view name) const;

  std::string directory_;
  std::optional<size_t> failAfter_;
};

// A file that grows as the program runs (a recording): it begins as a save does, through a
// temporary file that replaces the old file only once the first content is written, never
// over a file this user may not write, and through a symbolic link into its target; then
// each addition goes to its end at once, so that the file is whole however the program
// ends. A device or a pipe is written as it is.
class GrowingFile {
 public:
  GrowingFile() = default;
  GrowingFile(const GrowingFile&) = delete;
  GrowingFile& operator=(const GrowingFile&) = delete;
  ~GrowingFile();

  // Writes first as the file's whole content; returns "" or why it cannot be written (for
  // the command line, in English).
  std::string start(const std::string& path, std::string_view first);
  // Adds to the end; false (and nothing more is written) once a write failed.
  bool append(std::string_view more);
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Files kept in memory, for tests.
class MemoryFiles final : public Files {
 public:
  std::vector<std::string> list(std::string_view extension) override;
  std::optional<uint64_t> freeBytes() override { return free_; }
  ReadResult read(std::string_view name) override;
  std::string write(std::string_view name, std::string_view data) override;

  void put(std::string name, std::string data);
  std::optional<std::string> get(std::string_view name) const;
  void setFreeBytes(uint64_t bytes) { free_ = bytes; }
  // Makes every write fail with this reason (empty: writes succeed).
  void failWrites(std::string reason) { failReason_ = std::move(reason); }

 private:
  std::vector<std::pair<std::string, std::string>> files_;
  uint64_t free_ = 1'000'000;
  std::string failReason_;
};

// A name is safe when it stays inside the folder: no path separator, no leading dot, no
// control characters.
bool isPlainFileName(std::string_view name);

// Why a file could not be read or written, for the players, in the game's words (code
// page 437), for a system error number.
std::string fileErrorReason(int error);

// Case-insensitive comparison for file names (ASCII letters only, as the old system did).
bool sameFileName(std::string_view a, std::string_view b);

}  // namespace tarvos
