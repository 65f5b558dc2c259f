// mo_catalog.h: a compiled gettext catalog (.mo) read from its bytes, with no state of the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "language/translations.h"

namespace tarvos {

// The texts of a .mo file as msgfmt writes it (either byte order). Plural forms give their
// first form; entries with a context are left out, since the game uses none.
class MoCatalog : public Translations {
 public:
  // Reads the catalog; a file that is not a whole .mo catalog gives nothing and the reason.
  static std::optional<MoCatalog> parse(std::string_view bytes, std::string& error);

  std::optional<std::string> find(std::string_view german) const override;
  // The number of texts, without the header.
  size_t size() const { return texts_.size(); }
  // Every German text with its translation, for checks over the whole catalog.
  const std::unordered_map<std::string, std::string>& texts() const { return texts_; }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace tarvos
