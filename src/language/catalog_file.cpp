// catalog_file.cpp: finding a language's compiled catalog and reading it whole.
#include "language/catalog_file.h"

#include <fstream>
#include <set>
#include <sstream>

namespace tarvos {
namespace {

// For "en" this gives folder/en/LC_MESSAGES/tarvos-realm.mo; the search, the listing and the
// reading all build their path here, so they agree on where a catalog lies.
std::filesystem::path catalogFile(const std::filesystem::path& folder, std::string_view language) {
  return folder / std::string(language) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

}  // namespace

std::optional<std::filesystem::path> findCatalogFolder(std::string_view language,
                                                       const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    // With an error code, a missing or unreadable folder counts as holding no catalog instead of
    // throwing.
    std::error_code ignored;
    // An empty folder would make the path relative to the working directory, so it is skipped.
    if (!folder.empty() && std::filesystem::is_regular_file(catalogFile(folder, language), ignored)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> catalogLanguages(const std::vector<std::filesystem::path>& folders) {
  // The set drops a language found in several folders and keeps the names sorted.
  std::set<std::string> languages;
  for (const auto& folder : folders) {
    std::error_code error;
    if (folder.empty()) continue;
    // A folder that cannot be opened or read further ends only its own loop; languages already
    // found stay.
    for (auto entry = std::filesystem::directory_iterator(folder, error); !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
      const std::string language = entry->path().filename().string();
      std::error_code ignored;
      // German is the game as it was written, never a catalog's edition.
      if (language != "de" && std::filesystem::is_regular_file(catalogFile(folder, language), ignored)) {
        languages.insert(language);
      }
    }
  }
  return {languages.begin(), languages.end()};
}

std::optional<MoCatalog> readCatalog(std::string_view language, const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path path = catalogFile(folder, language);
  std::error_code ignored;
  std::ifstream file(path, std::ios::binary);
  // On some systems a directory opens as a stream too, hence the second test.
  if (!file || !std::filesystem::is_regular_file(path, ignored)) {
    error = "no catalog for the language '" + std::string(language) + "' in " + folder.string();
    return std::nullopt;
  }
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::optional<MoCatalog> catalog = MoCatalog::parse(bytes.str(), error);
  // The right side is built first, so the parser's reason is still in error when it is appended.
  if (!catalog) error = "the catalog " + path.string() + " cannot be read: " + error;
  return catalog;
}

}  // namespace tarvos
