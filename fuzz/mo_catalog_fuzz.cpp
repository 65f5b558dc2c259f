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
    // A translation never takes more cells than its German text.
    if (language.text(german).size() != tarvos::fromUtf8(german).size()) std::abort();
    language.text(german, {"a", "bc"});
  }
  return 0;
}
