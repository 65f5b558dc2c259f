// translations.h: a catalog of the game's texts in another language, looked up by the German text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"  // N_, the mark of a text translated where it is shown

namespace tarvos {

// The game's texts were written in German; a catalog gives each of them in its own language.
// Both sides of a lookup are UTF-8, as the catalogs of the po/ folder are.
class Translations {
 public:
  virtual ~Translations() = default;
  // The catalog's text for a German text, or nothing where the catalog has none.
  virtual std::optional<std::string> find(std::string_view german) const = 0;
};

// A text as the catalog gives it, or the German text itself where there is no catalog or
// the catalog has no text for it; UTF-8 both ways.
inline std::string inCatalog(const Translations* catalog, std::string_view german) {
  std::optional<std::string> found = catalog ? catalog->find(german) : std::nullopt;
  return found ? std::move(*found) : std::string(german);
}

}  // namespace tarvos
