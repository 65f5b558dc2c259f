// tcp_bytes.cpp: how many bytes a TCP connection has sent and received, as the kernel counts
// them (the WebSocket handshake and frames, without the TCP and IP headers). Apart from the
// rest, since the kernel's own header for it does not go with the C library's.
#include "tcp_bytes.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tarvos::bench {

std::optional<TcpBytes> tcpBytesOf(int socket) {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return std::nullopt;
  return TcpBytes{info.tcpi_bytes_acked, info.tcpi_bytes_received};
}

}  // namespace tarvos::bench
