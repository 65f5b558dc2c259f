// server_link.cpp: the client side of libwebsockets, on its own thread.
#include "remote/server_link.h"

#include <libwebsockets.h>

#include <charconv>
#include <chrono>

namespace tarvos::remote {

// Splits a typed address into its parts and keeps one WebSocket connection that two threads share.
// connect starts the attempt and then the service thread, which runs libwebsockets; its events
// reach handle through lwsCallback and callbackFor. Outgoing messages pass through outbox_ and
// incoming ones through inbox_, both under mutex_, and changed_ wakes the game's thread in connect
// or receive. A failure or an end of the connection is recorded by close, and the destructor stops
// the thread before it frees the context.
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
  address.port = address.secure ? 443 : 80;
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    const auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), address.port);
    // from_chars stops at the first character that is no digit, so "80x" fails the check of end;
    // an empty port is an error at once, and 70000 parses but is out of range.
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

// libwebsockets calls a plain function without an object, so the link is found through the
// context's user pointer, which connect sets.
int ServerLink::callbackFor(lws* wsi, int reason, void*, void* in, size_t length) {
  auto* link = static_cast<ServerLink*>(lws_context_user(lws_get_context(wsi)));
  return link ? link->handle(wsi, reason, in, length) : 0;
}

namespace {
int lwsCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length);
// The entry with a null name ends the table. It is static because libwebsockets keeps using it
// after connect returns.
const lws_protocols kProtocols[] = {{"tarvos-online", lwsCallback, 0, online::kMaxMessageBytes, 0, nullptr, 0},
                                    {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
}  // namespace

int ServerLink::handle(lws* wsi, int reason, void* in, size_t length) {
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED: {
      std::lock_guard lock(mutex_);
      open_ = true;
      if (!outbox_.empty()) lws_callback_on_writable(wsi);
      changed_.notify_all();
      return 0;
    }
    case LWS_CALLBACK_CLIENT_RECEIVE: {
      // A message may come in several pieces. partial_ is used on the service thread alone and so
      // needs no lock; the limit is checked after each piece, before the whole is decoded.
      partial_.append(static_cast<const char*>(in), length);
      if (partial_.size() > online::kMaxMessageBytes) {
        close("the server sent too long a message");
        return -1;
      }
      if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
      std::optional<online::Message> message = online::decode(partial_);
      partial_.clear();
      if (!message) {
        close("the server sent a message that is not understood");
        return -1;
      }
      std::lock_guard lock(mutex_);
      inbox_.push_back(std::move(*message));
      changed_.notify_all();
      return 0;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE: {
      std::string bytes;
      bool more = false;
      {
        // The lock covers only the queue: close below takes mutex_ itself and would deadlock if it
        // were still held.
        std::lock_guard lock(mutex_);
        if (outbox_.empty()) return 0;
        bytes = std::move(outbox_.front());
        outbox_.pop_front();
        more = !outbox_.empty();
      }
      // lws_write puts the frame's header into the LWS_PRE bytes in front of the payload, so the
      // buffer must have that room.
      std::string buffer(LWS_PRE, '\0');
      buffer += bytes;
      if (lws_write(wsi, reinterpret_cast<unsigned char*>(buffer.data()) + LWS_PRE, bytes.size(), LWS_WRITE_BINARY) <
          static_cast<int>(bytes.size())) {
        close("the connection to the server broke");
        return -1;
      }
      // Each writeable event sends one message; with two queued, the first asks for another event
      // to send the second.
      if (more) lws_callback_on_writable(wsi);
      return 0;
    }
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
      std::lock_guard lock(mutex_);
      // lws_cancel_service in send leads here, on the service thread, where a writeable event may
      // be requested.
      if (open_ && !closed_ && wsi_ && !outbox_.empty()) lws_callback_on_writable(wsi_);
      return 0;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
      close(in ? std::string("cannot reach the server: ") + static_cast<const char*>(in) : "cannot reach the server");
      wsi_ = nullptr;
      return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
      close("the server closed the connection");
      wsi_ = nullptr;
      return 0;
    default:
      return 0;
  }
}

namespace {
int lwsCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
  return ServerLink::callbackFor(wsi, static_cast<int>(reason), user, in, length);
}
}  // namespace

// Keeps the first reason: after "the server sent too long a message" the closed event that follows
// does not replace it. Takes mutex_, so the caller must not hold it.
void ServerLink::close(std::string reason) {
  std::lock_guard lock(mutex_);
  if (!closed_) closeReason_ = std::move(reason);
  closed_ = true;
  changed_.notify_all();
}

std::unique_ptr<ServerLink> ServerLink::connect(const ServerAddress& address, const std::string& code, double seconds,
                                                std::string& error) {
  std::unique_ptr<ServerLink> link(new ServerLink());
  lws_set_log_level(LLL_ERR, nullptr);
  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = kProtocols;
  info.gid = static_cast<gid_t>(-1);
  info.uid = static_cast<uid_t>(-1);
  info.user = link.get();
  if (address.secure) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
  link->context_ = lws_create_context(&info);
  if (!link->context_) {
    error = "the network cannot be used";
    return nullptr;
  }
  lws_client_connect_info connection{};
  connection.context = link->context_;
  connection.address = address.host.c_str();
  connection.port = address.port;
  // A local string, because connection holds only pointers, which must stay valid through the
  // connecting call.
  const std::string path = "/" + code;
  connection.path = path.c_str();
  connection.host = address.host.c_str();
  connection.origin = address.host.c_str();
  connection.protocol = kProtocols[0].name;
  connection.ssl_connection = address.secure ? LCCSCF_USE_SSL : 0;
  connection.pwsi = &link->wsi_;
  if (!lws_client_connect_via_info(&connection)) {
    error = "cannot reach the server";
    return nullptr;
  }
  link->thread_ = std::thread([raw = link.get()] { raw->run(); });
  std::unique_lock lock(link->mutex_);
  // Waits for either outcome, so a refused connection is reported at once and not after the full
  // time.
  const bool settled = link->changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                                               [&] { return link->open_ || link->closed_; });
  if (!settled || !link->open_) {
    error = link->closed_ ? link->closeReason_ : "the server does not answer";
    // Released before the link is destroyed, whose destructor joins a thread that may be waiting
    // for this mutex.
    lock.unlock();
    return nullptr;
  }
  return link;
}

void ServerLink::run() {
  while (!stopping_) {
    if (lws_service(context_, 0) < 0) break;
  }
}

// stopping_ is set before the wake-up so that run sees it, and the thread is joined before its
// context goes. Events raised while the context is destroyed still find the members alive. The
// thread is not joinable when connect failed before starting it.
ServerLink::~ServerLink() {
  if (context_) {
    stopping_ = true;
    lws_cancel_service(context_);
    if (thread_.joinable()) thread_.join();
    lws_context_destroy(context_);
  }
}

// Queues the encoded message and returns without waiting for it to be written; once the connection
// is closed the message is dropped.
void ServerLink::send(const online::Message& message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    outbox_.push_back(online::encode(message));
  }
  lws_cancel_service(context_);
}

// Nothing means that the time ran out or that the connection closed with an empty inbox. Messages
// that came before the close are still handed out, in order.
std::optional<online::Message> ServerLink::receive(double seconds) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !inbox_.empty() || closed_; });
  if (inbox_.empty()) return std::nullopt;
  online::Message message = std::move(inbox_.front());
  inbox_.pop_front();
  return message;
}

// With two messages left after the close this stays false until both have been received, so a
// caller that stops on it loses none.
bool ServerLink::closed() const {
  std::lock_guard lock(mutex_);
  return closed_ && inbox_.empty();
}

std::string ServerLink::closeReason() const {
  std::lock_guard lock(mutex_);
  return closeReason_;
}

}  // namespace tarvos::remote
