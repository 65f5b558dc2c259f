// connection.h: the game's connection to the relay server of an online war, whatever carries
// it: libwebsockets on a thread of its own on the desktop, the page's WebSocket in the browser.
// The war sees only whole, checked messages, and waits for them through the connection.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/protocol.h"

namespace tarvos::remote {

// ws://HOST:PORT, wss://HOST:PORT, each with an optional /CODE.
struct ServerAddress {
  std::string host;
  int port = 0;
  bool secure = false;
  std::string code;  // empty: a new war
};
// The address, or nothing with the reason in `error`.
std::optional<ServerAddress> parseServerAddress(std::string_view text, std::string& error);
// ws://HOST:PORT or wss://HOST:PORT, without the code.
std::string serverUrl(const ServerAddress& address);

class ServerConnection {
 public:
  virtual ~ServerConnection() = default;
  // Sends one whole message; once the connection is closed, nothing.
  virtual void send(const online::Message& message) = 0;
  // The next message from the server, waiting up to `seconds` for it (0: only what has come).
  virtual std::optional<online::Message> receive(double seconds) = 0;
  // True once the connection is gone and every message that came before is taken.
  virtual bool closed() const = 0;
  // Why it is gone, for the player.
  virtual std::string closeReason() const = 0;
};

// Opens a connection to the server and waits up to `seconds` for it; nullptr and the reason
// in `error` when none was made. `code` goes into the path, for a proxy that spreads wars
// over servers ("" for a new war).
using ConnectToServer = std::function<std::unique_ptr<ServerConnection>(
    const ServerAddress& address, const std::string& code, double seconds, std::string& error)>;

// One message as it came from the server, checked whole: nothing, with why the connection is
// to be closed in `reason`, when it is too long or not understood.
std::optional<online::Message> readServerMessage(std::string_view bytes, std::string& reason);

}  // namespace tarvos::remote
