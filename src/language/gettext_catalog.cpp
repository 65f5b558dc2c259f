// gettext_catalog.cpp: binding the game's text domain and choosing the language for libintl.
#include "language/gettext_catalog.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <set>

namespace tarvos {
namespace {

std::filesystem::path catalogFile(const std::filesystem::path& folder, std::string_view language) {
  return folder / std::string(language) / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
}

}  // namespace

std::optional<std::filesystem::path> findCatalogFolder(std::string_view language,
                                                       const std::vector<std::filesystem::path>& folders) {
  for (const auto& folder : folders) {
    std::error_code ignored;
    if (!folder.empty() && std::filesystem::is_regular_file(catalogFile(folder, language), ignored)) return folder;
  }
  return std::nullopt;
}

std::vector<std::string> catalogLanguages(const std::vector<std::filesystem::path>& folders) {
  std::set<std::string> languages;
  for (const auto& folder : folders) {
    std::error_code error;
    if (folder.empty()) continue;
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

std::unique_ptr<GettextCatalog> GettextCatalog::open(const std::string& language, const std::filesystem::path& folder,
                                                     std::string& error) {
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(catalogFile(folder, language), ignored)) {
    error = "no catalog for the language '" + language + "' in " + folder.string();
    return nullptr;
  }
  // libintl takes the language from LANGUAGE, but only while the messages locale is not
  // the plain C locale; C.UTF-8 is always there and changes nothing else.
  const char* messages = std::setlocale(LC_MESSAGES, "");
  if (messages == nullptr || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) {
      error = "the C.UTF-8 locale is missing, which the translations need";
      return nullptr;
    }
  }
  setenv("LANGUAGE", language.c_str(), 1);
  if (bindtextdomain(kTextDomain, folder.c_str()) == nullptr ||
      bind_textdomain_codeset(kTextDomain, "UTF-8") == nullptr) {
    error = "cannot bind the catalogs in " + folder.string();
    return nullptr;
  }
  // A catalog that was read gives its header for the empty text.
  if (std::strlen(dgettext(kTextDomain, "")) == 0) {
    error = "the catalog " + catalogFile(folder, language).string() + " cannot be read";
    return nullptr;
  }
  return std::unique_ptr<GettextCatalog>(new GettextCatalog());
}

std::optional<std::string> GettextCatalog::find(std::string_view german) const {
  const std::string key(german);
  const char* translated = dgettext(kTextDomain, key.c_str());
  // libintl hands back the very text it was given where the catalog lacks it.
  if (translated == key.c_str()) return std::nullopt;
  return std::string(translated);
}

}  // namespace tarvos
