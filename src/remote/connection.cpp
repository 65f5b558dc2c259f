// connection.cpp: the server's address and the check of what comes from it, for every kind
// of connection alike.
#include "remote/connection.h"

#include <charconv>

namespace tarvos::remote {

// Splits an address into scheme, host, port and code, writes it back as a URL, and screens
// incoming bytes before they count as a message. Failures come back as nullopt with the reason in
// the caller's string, which stays untouched on success.
std::optional<ServerAddress> parseServerAddress(std::string_view text, std::string& error) {
  ServerAddress address;
  if (text.starts_with("ws://")) {
    text.remove_prefix(5);
  } else if (text.starts_with("wss://")) {
    text.remove_prefix(6);
    address.secure = true;
  } else {
    error = "the server's address begins with ws:// or wss://";
    return std::nullopt;
  }
  // Without a slash, npos makes the authority the whole rest.
  const size_t slash = text.find('/');
  const std::string_view authority = text.substr(0, slash);
  if (slash != std::string_view::npos) {
    address.code = text.substr(slash + 1);
    if (!address.code.empty() && address.code.back() == '/') address.code.pop_back();
    if (!address.code.empty() && !online::isCode(address.code)) {
      error = "'" + address.code + "' is no invitation or watch code";
      return std::nullopt;
    }
  }
  const size_t colon = authority.rfind(':');
  address.host = authority.substr(0, colon);
  // The scheme's default port stands unless a colon follows the host.
  address.port = address.secure ? 443 : 80;
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    const auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // The end check rejects "80x", where parsing stops early; "host:" fails as no number.
    if (failed != std::errc() || end != port.data() + port.size() || address.port < 1 || address.port > 65535) {
      error = "the server's port must be a number from 1 to 65535";
      return std::nullopt;
    }
  }
  if (address.host.empty()) {
    error = "the server's address names no host";
    return std::nullopt;
  }
  return address;
}

std::string serverUrl(const ServerAddress& address) {
  return (address.secure ? "wss://" : "ws://") + address.host + ":" + std::to_string(address.port);
}

std::optional<online::Message> readServerMessage(std::string_view bytes, std::string& reason) {
  // Size is checked first, so oversized input never reaches the decoder; exactly the maximum
  // passes.
  if (bytes.size() > online::kMaxMessageBytes) {
    reason = "the server sent too long a message";
    return std::nullopt;
  }
  std::optional<online::Message> message = online::decode(bytes);
  if (!message) reason = "the server sent a message that is not understood";
  return message;
}

}  // namespace tarvos::remote
