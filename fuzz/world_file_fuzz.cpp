// world_file_fuzz.cpp: any bytes as a world file; the reader must never misbehave, and
// whatever it accepts must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/world_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarvos::GameState state;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (tarvos::decodeWorld(bytes, state).empty()) {
    const std::string written = tarvos::encodeWorld(state);
    tarvos::GameState again;
    if (!tarvos::decodeWorld(written, again).empty() || tarvos::encodeWorld(again) != written) std::abort();
  }
  return 0;
}
