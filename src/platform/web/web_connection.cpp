// web_connection.cpp: the browser's WebSocket behind the game's connection to the server.
// Its events come from the page's event loop while the game waits; each message is checked
// whole by the same reader as on the desktop before the game sees it.
#include "platform/web/web_connection.h"

#include <emscripten/websocket.h>

#include <deque>
#include <fstream>

#include "platform/real_time.h"
#include "platform/web/web_page.h"

namespace tarvos {
namespace {

using remote::ServerAddress;

// Said for the browser's own closing codes; the browser tells no more of a connection
// that failed (the reason of a refused connection stays inside the browser).
constexpr unsigned short kNormalClosure = 1000;

class BrowserConnection final : public remote::ServerConnection {
 public:
  BrowserConnection() = default;
  ~BrowserConnection() override {
    if (socket_ <= 0) return;
    // The socket's events end with it: none reaches a connection that is gone.
    if (!closed_) emscripten_websocket_close(socket_, kNormalClosure, "");
    emscripten_websocket_delete(socket_);
  }
  BrowserConnection(const BrowserConnection&) = delete;
  BrowserConnection& operator=(const BrowserConnection&) = delete;

  bool open(const ServerAddress& address, const std::string& code, double seconds, std::string& error) {
    if (!emscripten_websocket_is_supported()) {
      error = "this browser has no WebSocket";
      return false;
    }
    const std::string url = remote::serverUrl(address) + "/" + code;
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = "tarvos-online";
    attributes.createOnMainThread = EM_TRUE;
    socket_ = emscripten_websocket_new(&attributes);
    if (socket_ <= 0) {
      // The browser refuses an address it will not connect to (a wrong port, ws:// from an
      // https:// page).
      error = "the browser does not connect to " + url;
      return false;
    }
    emscripten_websocket_set_onopen_callback(socket_, this, opened);
    emscripten_websocket_set_onmessage_callback(socket_, this, received);
    emscripten_websocket_set_onerror_callback(socket_, this, failed);
    emscripten_websocket_set_onclose_callback(socket_, this, ended);
    waitUntil(seconds, [this] { return open_ || closed_; });
    if (open_ && !closed_) return true;
    error = closed_ ? closeReason_ : "the server does not answer";
    return false;
  }

  void send(const online::Message& message) override {
    if (!open_ || closed_) return;
    std::string bytes = online::encode(message);
    if (emscripten_websocket_send_binary(socket_, bytes.data(), static_cast<uint32_t>(bytes.size())) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
      close("the connection to the server broke");
    }
  }

  std::optional<online::Message> receive(double seconds) override {
    waitUntil(seconds, [this] { return !inbox_.empty() || closed_; });
    if (inbox_.empty()) return std::nullopt;
    online::Message message = std::move(inbox_.front());
    inbox_.pop_front();
    return message;
  }

  bool closed() const override { return closed_ && inbox_.empty(); }
  std::string closeReason() const override { return closeReason_; }

 private:
  // Gives the page back until done() holds or the time is up; the socket's events wake it.
  template <typename Done>
  void waitUntil(double seconds, Done done) {
    const double deadline = steadySeconds() + seconds;
    while (!done()) {
      const double left = deadline - steadySeconds();
      if (left <= 0) return;
      tarvos_page_sleep(millisecondsUntil(left));
    }
  }

  void close(std::string reason) {
    if (!closed_) closeReason_ = std::move(reason);
    closed_ = true;
    tarvos_page_wake();
  }

  static EM_BOOL opened(int, const EmscriptenWebSocketOpenEvent*, void* user) {
    auto* connection = static_cast<BrowserConnection*>(user);
    connection->open_ = true;
    tarvos_page_wake();
    return EM_TRUE;
  }

  static EM_BOOL received(int, const EmscriptenWebSocketMessageEvent* event, void* user) {
    auto* connection = static_cast<BrowserConnection*>(user);
    if (connection->closed_) return EM_TRUE;
    // A text message comes with a zero behind it, which is not the server's.
    size_t size = event->numBytes;
    if (event->isText && size > 0) --size;
    std::string reason;
    std::optional<online::Message> message =
        remote::readServerMessage(std::string_view(reinterpret_cast<const char*>(event->data), size), reason);
    if (!message) {
      connection->close(reason);
      emscripten_websocket_close(connection->socket_, kNormalClosure, "");
      return EM_TRUE;
    }
    connection->inbox_.push_back(std::move(*message));
    tarvos_page_wake();
    return EM_TRUE;
  }

  static EM_BOOL failed(int, const EmscriptenWebSocketErrorEvent*, void* user) {
    auto* connection = static_cast<BrowserConnection*>(user);
    connection->close(connection->open_ ? "the connection to the server broke" : "cannot reach the server");
    return EM_TRUE;
  }

  static EM_BOOL ended(int, const EmscriptenWebSocketCloseEvent*, void* user) {
    auto* connection = static_cast<BrowserConnection*>(user);
    connection->close(connection->open_ ? "the server closed the connection" : "cannot reach the server");
    return EM_TRUE;
  }

  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  bool open_ = false;
  bool closed_ = false;
  std::string closeReason_;
  std::deque<online::Message> inbox_;
};

}  // namespace

std::unique_ptr<remote::ServerConnection> connectThroughBrowser(const ServerAddress& address, const std::string& code,
                                                                double seconds, std::string& error) {
  auto connection = std::make_unique<BrowserConnection>();
  if (!connection->open(address, code, seconds, error)) return nullptr;
  return connection;
}

remote::SeatKeeping keptSeatsInBrowser(const std::string& folder) {
  const std::string path = folder + "/" + remote::kKeptSeatsFile;
  // The copy in the program's memory, which every store writes too.
  const auto read = [path] { return remote::readKeptSeats(path); };
  const auto write = [path](const std::vector<remote::KeptSeat>& seats) -> std::string {
    const std::string text = remote::keptSeatsText(seats);
    const int refusal = tarvos_page_store_file(remote::kKeptSeatsFile, text.data(), static_cast<int>(text.size()));
    if (refusal != kStoreDone) return "the browser's storage did not keep the seat";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return "";
  };
  return remote::SeatKeeping{read, write};
}

}  // namespace tarvos
