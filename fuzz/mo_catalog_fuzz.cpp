// mo_catalog_fuzz.cpp: any bytes as a compiled catalog; the reader must never misbehave, and
// every text it accepts must be found again, and shown, as it was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "language/language.h"
#include "language/mo_catalog.h"
#include "platform/cp437.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto catalog = tarvos::MoCatalog::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!catalog) {
    if (error.empty()) std::abort();
    return 0;
  }
  const tarvos::Language language(*catalog);
  for (const auto& [german, translated] : catalog->texts()) {
    if (catalog->find(german) != translated) std::abort();
    // A translation takes its German text's cells, and at most the one blank after a German
    // text that ends in a word or a sign.
    const std::string original = tarvos::fromUtf8(german);
    const std::size_t cells = language.text(german).size();
    const bool roomAfter = !original.empty() && original.back() != ' ';
    if (cells != original.size() && !(roomAfter && cells == original.size() + 1)) std::abort();
    language.text(german, {"a", "bc"});
  }
  return 0;
}
