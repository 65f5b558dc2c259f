// web_storage.h: the game's folder in the browser: the files live in the program's memory,
// and each one the game writes goes whole into an entry of its own in the browser's storage
// before the game counts it as written.
#pragma once

#include <string>

#include "platform/directory_files.h"
#include "platform/platform.h"

namespace tarvos {

class StoredFiles final : public Files {
 public:
  // folder: where the page has put the stored files before the program started.
  explicit StoredFiles(std::string folder) : folder_(std::move(folder)) {}

  std::vector<std::string> list(std::string_view extension) override { return folder_.list(extension); }
  // The browser's storage quota, not the memory's.
  std::optional<uint64_t> freeBytes() override;
  ReadResult read(std::string_view name) override { return folder_.read(name); }
  // The browser's storage first: a file it refuses, or does not take in time, is not
  // written at all, and the older one of that name stays, in memory and stored.
  std::string write(std::string_view name, std::string_view data) override;

 private:
  DirectoryFiles folder_;
};

// Why the browser's storage did not take a file, in the game's words (code page 437), for
// the page's answer to a store (see tarvos_page_store_file).
std::string storeRefusalReason(int refusal);

}  // namespace tarvos
