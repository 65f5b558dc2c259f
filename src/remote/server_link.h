// server_link.h: the game's WebSocket connection to the relay server. libwebsockets runs on
// a thread of its own; the game sends and waits for whole, checked messages.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "online/protocol.h"

struct lws;
struct lws_context;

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

class ServerLink {
 public:
  // Connects and waits up to `seconds` for the connection; nullptr and the reason when none
  // was made. The path names the war's code, for a proxy that spreads wars over servers.
  static std::unique_ptr<ServerLink> connect(const ServerAddress& address, const std::string& code, double seconds,
                                             std::string& error);
  ~ServerLink();
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  void send(const online::Message& message);
  // The next message from the server, waiting up to `seconds` of real time.
  std::optional<online::Message> receive(double seconds);
  // True once the connection is gone; why, for the player.
  bool closed() const;
  std::string closeReason() const;

  // libwebsockets' events of the connection, on its thread.
  static int callbackFor(lws* wsi, int reason, void* user, void* in, size_t length);

 private:
  ServerLink() = default;
  int handle(lws* wsi, int reason, void* in, size_t length);
  void close(std::string reason);
  void run();

  lws_context* context_ = nullptr;
  lws* wsi_ = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool closed_ = false;
  std::atomic<bool> stopping_ = false;
  std::string closeReason_;
  std::string partial_;
  std::deque<online::Message> inbox_;
  std::deque<std::string> outbox_;
};

}  // namespace tarvos::remote
