// lws_connection.cpp: the client side of libwebsockets, on its own thread.
#include "remote/lws/lws_connection.h"

#include <libwebsockets.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tarvos::remote {
namespace {

// Carries one client WebSocket on a libwebsockets service thread and hands the game whole messages
// through two queues. send puts encoded bytes into outbox_ and wakes the service loop, whose
// writeable event sends them; arriving fragments gather in partial_ until a whole message is
// checked and moved to inbox_, where receive waits for it. mutex_ guards the queues, the two state
// flags and the reason, and changed_ wakes waiters when the connection opens, a message arrives or
// it closes. open comes first, for it makes the context and starts the thread; the destructor
// joins that thread before it destroys the context.
class ServerLink final : public ServerConnection {
 public:
  ServerLink() = default;
  ~ServerLink() override;
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  bool open(const ServerAddress& address, const std::string& code, double seconds, std::string& error);
  void send(const online::Message& message) override;
  std::optional<online::Message> receive(double seconds) override;
  bool closed() const override;
  std::string closeReason() const override;

  // libwebsockets' events of the connection, on its thread.
  static int callbackFor(lws* wsi, int reason, void* user, void* in, size_t length);

 private:
  int handle(lws* wsi, int reason, void* in, size_t length);
  void close(std::string reason);
  void run();

  lws_context* context_ = nullptr;
  // Filled through pwsi in open and set to null by the error and closed events, so that a later
  // wake-up asks nothing of a handle that is gone.
  lws* wsi_ = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool closed_ = false;
  // Atomic because the destructor sets it while run reads it without the mutex.
  std::atomic<bool> stopping_ = false;
  std::string closeReason_;
  // Used only inside the receive event, so it needs no lock.
  std::string partial_;
  std::deque<online::Message> inbox_;
  std::deque<std::string> outbox_;
};

int ServerLink::callbackFor(lws* wsi, int reason, void*, void* in, size_t length) {
  auto* link = static_cast<ServerLink*>(lws_context_user(lws_get_context(wsi)));
  return link ? link->handle(wsi, reason, in, length) : 0;
}

int lwsCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length);
// The name is the subprotocol asked of the server, and the entry of nulls ends the list.
const lws_protocols kProtocols[] = {{"tarvos-online", lwsCallback, 0, online::kMaxMessageBytes, 0, nullptr, 0},
                                    {nullptr, nullptr, 0, 0, 0, nullptr, 0}};

int ServerLink::handle(lws* wsi, int reason, void* in, size_t length) {
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED: {
      std::lock_guard lock(mutex_);
      open_ = true;
      // Only a writeable event empties outbox_, so whatever was queued before the connection
      // opened needs one asked for here.
      if (!outbox_.empty()) lws_callback_on_writable(wsi);
      changed_.notify_all();
      return 0;
    }
    case LWS_CALLBACK_CLIENT_RECEIVE: {
      partial_.append(static_cast<const char*>(in), length);
      std::string reason;
      // Checked at each piece, so that an endless message cannot go on filling partial_;
      // readServerMessage is called here only for its reason.
      if (partial_.size() > online::kMaxMessageBytes) {
        readServerMessage(partial_, reason);
        close(reason);
        return -1;
      }
      // A message can come in several frames and a frame in several pieces: it is whole only at
      // the last piece of the last frame.
      if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
      std::optional<online::Message> message = readServerMessage(partial_, reason);
      partial_.clear();
      if (!message) {
        close(reason);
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
        // The lock is held only while one message is taken out, so send does not wait for the
        // network write below.
        std::lock_guard lock(mutex_);
        if (outbox_.empty()) return 0;
        bytes = std::move(outbox_.front());
        outbox_.pop_front();
        more = !outbox_.empty();
      }
      // libwebsockets writes the frame header into the LWS_PRE bytes before the payload, so they
      // must belong to the buffer.
      std::string buffer(LWS_PRE, '\0');
      buffer += bytes;
      if (lws_write(wsi, reinterpret_cast<unsigned char*>(buffer.data()) + LWS_PRE, bytes.size(), LWS_WRITE_BINARY) <
          static_cast<int>(bytes.size())) {
        close("the connection to the server broke");
        return -1;
      }
      if (more) lws_callback_on_writable(wsi);
      return 0;
    }
    // lws_cancel_service raises this on the service thread, where asking for a writeable event is
    // allowed; send, on the game's thread, only wakes it.
    case LWS_CALLBACK_EVENT_WAIT_CANCELLED: {
      std::lock_guard lock(mutex_);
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

int lwsCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
  return ServerLink::callbackFor(wsi, static_cast<int>(reason), user, in, length);
}

void ServerLink::close(std::string reason) {
  std::lock_guard lock(mutex_);
  // The first reason stands: after a bad message the closed event calls this again with a more
  // general one.
  if (!closed_) closeReason_ = std::move(reason);
  closed_ = true;
  changed_.notify_all();
}

bool ServerLink::open(const ServerAddress& address, const std::string& code, double seconds, std::string& error) {
  lws_set_log_level(LLL_ERR, nullptr);
  context_ = clientContext(kProtocols, this, address.secure);
  if (!context_) {
    error = "the network cannot be used";
    return false;
  }
  lws_client_connect_info connection{};
  connection.context = context_;
  connection.address = address.host.c_str();
  connection.port = address.port;
  const std::string path = "/" + code;
  connection.path = path.c_str();
  connection.host = address.host.c_str();
  connection.origin = address.host.c_str();
  connection.protocol = kProtocols[0].name;
  connection.ssl_connection = address.secure ? LCCSCF_USE_SSL : 0;
  connection.pwsi = &wsi_;
  if (!lws_client_connect_via_info(&connection)) {
    error = "cannot reach the server";
    return false;
  }
  // Started only after the connect call, so that no two threads work on the context at once.
  thread_ = std::thread([this] { run(); });
  std::unique_lock lock(mutex_);
  // Waits for closed_ too, so that a refusal is reported at once and not after the full time.
  const bool settled = changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return open_ || closed_; });
  if (!settled || !open_) {
    error = closed_ ? closeReason_ : "the server does not answer";
    return false;
  }
  return true;
}

void ServerLink::run() {
  while (!stopping_) {
    if (lws_service(context_, 0) < 0) break;
  }
}

ServerLink::~ServerLink() {
  if (context_) {
    // Set before the wake-up, or the loop could look at the flag too early and go back to sleep,
    // and join would hang.
    stopping_ = true;
    lws_cancel_service(context_);
    if (thread_.joinable()) thread_.join();
    lws_context_destroy(context_);
  }
}

void ServerLink::send(const online::Message& message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    outbox_.push_back(online::encode(message));
  }
  lws_cancel_service(context_);
}

std::optional<online::Message> ServerLink::receive(double seconds) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !inbox_.empty() || closed_; });
  // Looks at the inbox and not at closed_, so messages that came before the end are still handed
  // out.
  if (inbox_.empty()) return std::nullopt;
  online::Message message = std::move(inbox_.front());
  inbox_.pop_front();
  return message;
}

bool ServerLink::closed() const {
  std::lock_guard lock(mutex_);
  return closed_ && inbox_.empty();
}

std::string ServerLink::closeReason() const {
  std::lock_guard lock(mutex_);
  return closeReason_;
}

}  // namespace

lws_context* clientContext(const lws_protocols* protocols, void* user, bool secure) {
  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = protocols;
  // An id of -1 tells libwebsockets to leave the group, and below the user, of the process as they
  // are.
  info.gid = static_cast<gid_t>(-1);
  info.uid = static_cast<uid_t>(-1);
  info.user = user;
  if (secure) info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
  return lws_create_context(&info);
}

std::unique_ptr<ServerConnection> connectThroughLibwebsockets(const ServerAddress& address, const std::string& code,
                                                              double seconds, std::string& error) {
  auto link = std::make_unique<ServerLink>();
  // A failed link is destroyed on return, which also stops its thread.
  if (!link->open(address, code, seconds, error)) return nullptr;
  return link;
}

}  // namespace tarvos::remote
