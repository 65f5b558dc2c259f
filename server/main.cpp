// main.cpp: tarvos-server, the relay of online wars: libwebsockets on one thread, the wars
// in an SQLite file.
#include <getopt.h>
#include <libwebsockets.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <uv.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "relay.h"
#include "store.h"

namespace {

using namespace tarvos::server;

struct Link {
  lws* wsi = nullptr;
  std::string received;
  // Messages not yet handed to lws, each behind the LWS_PRE bytes lws frames it in.
  std::deque<std::string> toSend;
  bool closeAfterSending = false;
};

struct Server {
  Relay* relay = nullptr;
  std::map<ConnectionId, Link> links;
  ConnectionId nextId = 1;
  lws_sorted_usec_list_t expiry{};
  lws_context* context = nullptr;
};

Server server;
volatile std::sig_atomic_t stopping = 0;

// What lws keeps of each connection.
struct Session {
  ConnectionId id;
};

constexpr lws_usec_t kExpiryInterval = 3600ll * LWS_US_PER_SEC;

// The socket holds back what is written while it is corked, and sends it in as few packets
// as it can once uncorked: a king's acknowledgement and the other king's orders go in one.
void cork(lws* wsi, bool on) {
  const int value = on ? 1 : 0;
  setsockopt(lws_get_socket_fd(wsi), IPPROTO_TCP, TCP_CORK, &value, sizeof value);
}

// Writes the link's messages while the socket takes them whole; the rest waits for lws to
// say that the socket is writable again. False when the connection failed.
bool writeQueued(Link& link) {
  const bool several = link.toSend.size() > 1;
  if (several) cork(link.wsi, true);
  bool ok = true;
  while (ok && !link.toSend.empty() && !lws_partial_buffered(link.wsi)) {
    std::string& framed = link.toSend.front();
    const size_t size = framed.size() - LWS_PRE;
    ok = lws_write(link.wsi, reinterpret_cast<unsigned char*>(framed.data()) + LWS_PRE, size, LWS_WRITE_BINARY) >=
         static_cast<int>(size);
    link.toSend.pop_front();
  }
  if (several) cork(link.wsi, false);
  // The last message to a connection that is sent away is followed by its closing, which
  // lws does from its callback.
  if (ok && (!link.toSend.empty() || link.closeAfterSending)) lws_callback_on_writable(link.wsi);
  return ok;
}

// Commits what came in and answers it: every connection's messages of this turn of the loop
// are written at once, without waiting for the socket to be reported writable first, as an
// empty socket takes them.
void flush() {
  std::vector<ConnectionId> written;
  for (Outgoing& out : server.relay->takeOutgoing()) {
    const auto link = server.links.find(out.connection);
    if (link == server.links.end()) continue;
    if (link->second.toSend.empty()) written.push_back(out.connection);
    std::string framed(LWS_PRE, '\0');
    framed += out.bytes;
    link->second.toSend.push_back(std::move(framed));
    if (out.close) link->second.closeAfterSending = true;
  }
  for (const ConnectionId id : written) {
    const auto link = server.links.find(id);
    // A failed write closes the connection at its next callback.
    if (!writeQueued(link->second)) lws_set_timeout(link->second.wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
  }
}

void fillRandom(unsigned char* buffer, size_t length) {
  // The kernel's random source; it blocks only before it is seeded at boot.
  size_t filled = 0;
  while (filled < length) {
    const ssize_t got = getrandom(buffer + filled, length - filled, 0);
    if (got > 0) filled += static_cast<size_t>(got);
  }
}

int64_t secondsNow() { return static_cast<int64_t>(std::time(nullptr)); }

void expireWars(lws_sorted_usec_list_t* sul) {
  const int removed = server.relay->expire();
  if (removed > 0) std::cerr << "tarvos-server: " << removed << " expired wars removed\n";
  lws_sul_schedule(server.context, 0, sul, expireWars, kExpiryInterval);
}

int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
  auto* session = static_cast<Session*>(user);
  switch (reason) {
    case LWS_CALLBACK_ESTABLISHED: {
      char address[128] = {};
      lws_get_peer_simple(wsi, address, sizeof address);
      const ConnectionId id = server.nextId++;
      if (!server.relay->open(id, address)) return -1;
      session->id = id;
      server.links[id].wsi = wsi;
      return 0;
    }
    case LWS_CALLBACK_RECEIVE: {
      const auto link = server.links.find(session->id);
      if (link == server.links.end()) return -1;
      std::string& received = link->second.received;
      received.append(static_cast<const char*>(in), length);
      // Too long already: the relay refuses it whole, without waiting for the rest.
      const bool whole = lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0;
      // Answered once the loop below has committed what came in at this turn of it.
      if (whole || received.size() > tarvos::online::kMaxMessageBytes) {
        server.relay->receive(session->id, received);
        received.clear();
      }
      return 0;
    }
    case LWS_CALLBACK_SERVER_WRITEABLE: {
      const auto link = server.links.find(session->id);
      if (link == server.links.end()) return -1;
      Link& out = link->second;
      if (!out.toSend.empty()) return writeQueued(out) ? 0 : -1;
      if (out.closeAfterSending) {
        lws_close_reason(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION, nullptr, 0);
        return -1;
      }
      return 0;
    }
    case LWS_CALLBACK_CLOSED:
      server.relay->closed(session->id);
      server.links.erase(session->id);
      return 0;
    default:
      return 0;
  }
}

// libuv's loop: before each wait for the network, what came in at this turn of the loop is
// committed in one transaction and only then answered, so that many kings' turns cost one
// commit; SIGINT and SIGTERM end it.
struct LoopHandles {
  uv_prepare_t answer;
  std::array<uv_signal_t, 2> signals;
};

void runOnLibuv(uv_loop_t& loop) {
  LoopHandles handles{};
  handles.answer.data = &handles;
  uv_prepare_init(&loop, &handles.answer);
  uv_prepare_start(&handles.answer, [](uv_prepare_t*) { flush(); });
  constexpr std::array<int, 2> kEndSignals = {SIGINT, SIGTERM};
  for (size_t i = 0; i < handles.signals.size(); ++i) {
    uv_signal_init(&loop, &handles.signals[i]);
    handles.signals[i].data = &handles;
    uv_signal_start(&handles.signals[i], [](uv_signal_t* signal, int) {
      auto* all = static_cast<LoopHandles*>(signal->data);
      flush();
      uv_prepare_stop(&all->answer);
      uv_close(reinterpret_cast<uv_handle_t*>(&all->answer), nullptr);
      for (uv_signal_t& each : all->signals) {
        uv_signal_stop(&each);
        uv_close(reinterpret_cast<uv_handle_t*>(&each), nullptr);
      }
      // lws closes its own handles, and the loop ends when none is left.
      lws_context_destroy(server.context);
      server.context = nullptr;
    }, kEndSignals[i]);
  }
  uv_run(&loop, UV_RUN_DEFAULT);
}

void stop(int) {
  stopping = 1;
  if (server.context) lws_cancel_service(server.context);
}

int usage(std::ostream& out, int status) {
  out << "Usage: tarvos-server [OPTION]...\n"
         "Relays and keeps the online wars of Tarvos-Realm.\n"
         "  --listen ADDR:PORT             where to listen (default 127.0.0.1:8765; port 0 takes a free one)\n"
         "  --store FILE                   the wars' SQLite file (default tarvos-server.sqlite here)\n"
         "  --idle-days N                  a war nobody played for N days is removed (default 30)\n"
         "  --connections-per-address N    connections one address may hold at once (default 16)\n"
         "  --wars-per-address N           running wars one address may have started (default 8)\n"
         "  --help                         this text\n"
         "  --version                      the version\n";
  return status;
}

// A whole number from low to high, as the option's whole text.
std::optional<long> numberOption(const char* text, long low, long high) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || errno != 0 || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listen = "127.0.0.1:8765";
  std::string storePath = "tarvos-server.sqlite";
  Limits limits;
  static const option kOptions[] = {{"listen", required_argument, nullptr, 'l'},
                                    {"store", required_argument, nullptr, 's'},
                                    {"idle-days", required_argument, nullptr, 'i'},
                                    {"connections-per-address", required_argument, nullptr, 'c'},
                                    {"wars-per-address", required_argument, nullptr, 'w'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, 'v'},
                                    {nullptr, 0, nullptr, 0}};
  // A benchmark's thousands of clients all come from one address; the defaults keep one
  // client from filling the server.
  constexpr long kMostPerAddress = 1000000;
  for (int option; (option = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    if (option == 'l') {
      listen = optarg;
    } else if (option == 's') {
      storePath = optarg;
    } else if (option == 'i') {
      const auto days = numberOption(optarg, 1, 36500);
      if (!days) return usage(std::cerr, 2);
      limits.idleSeconds = *days * 24 * 3600;
    } else if (option == 'c' || option == 'w') {
      const auto most = numberOption(optarg, 1, kMostPerAddress);
      if (!most) return usage(std::cerr, 2);
      (option == 'c' ? limits.connectionsPerAddress : limits.runningWarsPerAddress) = static_cast<int>(*most);
    } else if (option == 'h') {
      return usage(std::cout, 0);
    } else if (option == 'v') {
      std::cout << "tarvos-server " << TARVOS_VERSION << "\n";
      return 0;
    } else {
      return usage(std::cerr, 2);
    }
  }
  if (optind != argc) return usage(std::cerr, 2);
  const size_t colon = listen.rfind(':');
  char* end = nullptr;
  const long port = colon == std::string::npos ? -1 : std::strtol(listen.c_str() + colon + 1, &end, 10);
  if (colon == std::string::npos || colon == 0 || *end != '\0' || port < 0 || port > 65535) {
    std::cerr << "tarvos-server: --listen needs ADDR:PORT, not '" << listen << "'\n";
    return 2;
  }
  const std::string address = listen.substr(0, colon);

  // Each king is an open connection: the server may open as many files as the system lets
  // it, not only the few of a shell's default.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  std::string error;
  const std::unique_ptr<Store> store = Store::open(storePath, error);
  if (!store) {
    std::cerr << "tarvos-server: cannot use the store '" << storePath << "': " << error << "\n";
    return 1;
  }
  Relay relay(*store, limits, fillRandom, secondsNow);
  server.relay = &relay;

  lws_set_log_level(LLL_ERR, nullptr);
  static const lws_protocols kProtocols[] = {
      {"tarvos-online", callback, sizeof(Session), tarvos::online::kMaxMessageBytes, 0, nullptr, 0},
      {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
  lws_context_creation_info info{};
  info.port = static_cast<int>(port);
  info.iface = address.c_str();
  info.protocols = kProtocols;
  info.gid = static_cast<gid_t>(-1);
  info.uid = static_cast<uid_t>(-1);
  info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
  // Thousands of connections: libuv's loop (epoll) wakes for the ready ones alone, where
  // lws's own loop looks at every connection each time. Without lws's libuv plugin the
  // server still runs on lws's own loop.
  uv_loop_t loop;
  uv_loop_init(&loop);
  void* foreignLoops[] = {&loop};
  lws_context_creation_info onLibuv = info;
  onLibuv.options |= LWS_SERVER_OPTION_LIBUV;
  onLibuv.foreign_loops = foreignLoops;
  server.context = lws_create_context(&onLibuv);
  const bool libuv = server.context != nullptr;
  if (!libuv) server.context = lws_create_context(&info);
  if (!server.context) {
    std::cerr << "tarvos-server: cannot listen on " << listen << "\n";
    return 1;
  }
  const int boundPort = lws_get_vhost_listen_port(lws_get_vhost_by_name(server.context, "default"));
  lws_sul_schedule(server.context, 0, &server.expiry, expireWars, 1);
  std::cerr << "tarvos-server: listening on " << address << ":" << boundPort << "\n";
  if (libuv) {
    runOnLibuv(loop);
  } else {
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    // Each turn of the loop takes what every ready connection sent, commits all of it in
    // one transaction and only then answers: many kings' turns cost one commit.
    while (!stopping) {
      if (lws_service(server.context, 0) < 0) break;
      flush();
    }
    flush();
    lws_context_destroy(server.context);
  }
  uv_loop_close(&loop);
  return 0;
}
