// save_file_fuzz.cpp: any bytes given to the save file reader. A file it accepts must be
// written again in a form that reads back to the same game.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persist/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvos;
  GameState state;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!decodeSave(bytes, state).empty()) return 0;

  const std::string written = encodeSave(state);
  GameState again;
  if (!decodeSave(written, again).empty()) std::abort();
  if (encodeSave(again) != written) std::abort();
  return 0;
}
