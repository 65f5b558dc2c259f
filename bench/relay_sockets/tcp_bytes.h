// tcp_bytes.h: the bytes a TCP connection carried, as the kernel counts them.
#pragma once

#include <cstdint>
#include <optional>

namespace tarvos::bench {

struct TcpBytes {
  uint64_t sent = 0;  // acknowledged by the other end
  uint64_t received = 0;
};

std::optional<TcpBytes> tcpBytesOf(int socket);

}  // namespace tarvos::bench
