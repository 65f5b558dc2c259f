// online_message_fuzz.cpp: any bytes as a message of an online war, and as the keys of a
// turn; whatever the reader accepts is written again to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "online/protocol.h"
#include "remote/remote_kings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto message = tarvos::online::decode(bytes)) {
    if (tarvos::online::encode(*message) != bytes) std::abort();
    if (message->payload.size() > tarvos::online::kMaxMessageBytes) std::abort();
  }
  if (const auto keys = tarvos::remote::keysOf(bytes)) {
    if (tarvos::remote::keyBytes(*keys) != bytes) std::abort();
    for (const auto& key : *keys) {
      if (key.empty() || key.size() > 2) std::abort();
    }
  }
  return 0;
}
