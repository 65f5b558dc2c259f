// gettext_catalog.h: the installed catalogs of the desktop build, looked up through libintl.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/translations.h"

namespace tarvos {

// The gettext domain of the game's texts: po/NAME.po is compiled into
// LANGUAGE/LC_MESSAGES/tarvos-realm.mo under a folder of catalogs.
inline constexpr const char* kTextDomain = "tarvos-realm";

// The compiled catalog of a language in the first of the given folders that holds one.
std::optional<std::filesystem::path> findCatalogFolder(std::string_view language,
                                                       const std::vector<std::filesystem::path>& folders);
// The languages of every compiled catalog in the given folders, each once, in order of
// their names: the editions there are besides German.
std::vector<std::string> catalogLanguages(const std::vector<std::filesystem::path>& folders);

// The catalog of one language through libintl. libintl chooses the language from the
// process's messages locale, so opening one sets it for the whole program: there is one
// edition per run.
class GettextCatalog : public Translations {
 public:
  // Opens the catalog of the language ("en") in the folder of catalogs; nothing, with the
  // reason, where there is none.
  static std::unique_ptr<GettextCatalog> open(const std::string& language, const std::filesystem::path& folder,
                                              std::string& error);

  std::optional<std::string> find(std::string_view german) const override;

 private:
  GettextCatalog() = default;
};

}  // namespace tarvos
