// online_message_fuzz.cpp: any bytes as a message of an online war, and as the keys of a
// turn; whatever the reader accepts is written again to the very same bytes. Also as the
// seats' secrets a machine keeps (a file, or the browser's storage): every seat read is one
// the game can use, and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/protocol.h"
#include "remote/connection.h"
#include "remote/remote_kings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto message = tarvos::online::decode(bytes)) {
    if (tarvos::online::encode(*message) != bytes) std::abort();
    if (message->payload.size() > tarvos::online::kMaxMessageBytes) std::abort();
  }
  std::string reason;
  if (tarvos::remote::readServerMessage(bytes, reason) && size > tarvos::online::kMaxMessageBytes) std::abort();
  const auto seats = tarvos::remote::parseKeptSeats(bytes);
  for (const auto& seat : seats) {
    if (!tarvos::online::isToken(seat.token) || !tarvos::online::isCode(seat.invitation)) std::abort();
  }
  if (tarvos::remote::parseKeptSeats(tarvos::remote::keptSeatsText(seats)).size() != seats.size()) std::abort();
  if (const auto keys = tarvos::remote::keysOf(bytes)) {
    if (tarvos::remote::keyBytes(*keys) != bytes) std::abort();
    for (const auto& key : *keys) {
      if (key.empty() || key.size() > 2) std::abort();
    }
  }
  return 0;
}
