// key_script_fuzz.cpp: any bytes as a key script for a headless run; every key must be one
// code page 437 character or a two-character code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto keys = tarvos::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (keys.size() > size) std::abort();
  for (const auto& key : keys) {
    if (key.empty() || key.size() > 2) std::abort();
  }
  return 0;
}
