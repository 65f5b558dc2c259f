// catalog_file.h: where the compiled catalogs lie and how one is read, on the desktop and in
// the browser alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/mo_catalog.h"

namespace tarvos {

// The gettext domain of the game's texts: po/NAME.po is compiled by msgfmt into
// LANGUAGE/LC_MESSAGES/tarvos-realm.mo under a folder of catalogs.
inline constexpr const char* kTextDomain = "tarvos-realm";

// The compiled catalog of a language in the first of the given folders that holds one.
std::optional<std::filesystem::path> findCatalogFolder(std::string_view language,
                                                       const std::vector<std::filesystem::path>& folders);

// The languages of every compiled catalog in the given folders, each once, in order of
// their names: the editions there are besides German.
std::vector<std::string> catalogLanguages(const std::vector<std::filesystem::path>& folders);

// Reads the catalog of the language ("en") from the folder of catalogs; nothing, with the
// reason, where there is none or it is no whole catalog. Nothing of the process changes:
// the catalog is the game's alone.
std::optional<MoCatalog> readCatalog(std::string_view language, const std::filesystem::path& folder, std::string& error);

}  // namespace tarvos
