// key_script_fuzz.cpp: any bytes as a key script for a headless run; every key must be one
// code page 437 character or a two-character code, and a recording of them reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto keys = tarvos::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (keys.size() > size) std::abort();
  std::string again;
  for (const auto& key : keys) {
    if (key.empty() || key.size() > 2) std::abort();
    again += tarvos::keyScriptOf(key);
  }
  // A recording of the keys reads back as the same keys, behind its first line.
  if (tarvos::parseKeyScript(tarvos::recordingHeader(size) + again) != keys) std::abort();
  const auto seed = tarvos::recordingSeed(std::string_view(reinterpret_cast<const char*>(data), size));
  if (seed && tarvos::recordingSeed(tarvos::recordingHeader(*seed)) != seed) std::abort();
  return 0;
}
