// relay_sockets_bench.cpp: tarvos-server on one core under many wars at once, over real
// WebSockets on 127.0.0.1. The server runs as its own process, pinned to one core, on a
// store of its own; the simulated kings are libwebsockets clients in a few threads of this
// process, on the other cores. Every war is created, joined and named first, so that all of
// them are connected at once; then all play their rounds at full speed: each king sends his
// next orders as soon as the other's orders of the round are relayed to him.
//
// It tells: from the last order of a round to each king's receipt of the other's orders
// (the moment his march can begin), the server's peak memory, and the bytes each king's
// connection carried in the whole war, as the kernel counts them (the handshake, the world,
// every frame). A benchmark, run by hand:
//
//   build/bench/tarvos_relay_sockets_bench [--wars N] [--rounds N] [--threads N]
//       [--server-core N] [--think-ms N] [--server PATH] [--world FILE]
#include <fcntl.h>
#include <getopt.h>
#include <libwebsockets.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol.h"
#include "remote/lws/lws_connection.h"
#include "tcp_bytes.h"

namespace {

using namespace tarvos;
using SteadyClock = std::chrono::steady_clock;
using online::Message;
using online::TurnKind;
using online::Type;

struct Options {
  std::string server = TARVOS_SERVER_BINARY;
  std::string world = TARVOS_SOURCE_DIR "/worlds/first.tvr";
  int wars = 1000;
  int rounds = 30;
  // Enough threads that the kings' side answers at once: a few hundred connections on one
  // thread's poll loop add milliseconds of their own to every relay.
  int threads = 12;
  int serverCore = -1;  // -1: the last core this process may use
  double thinkSeconds = 0;
};

// The armies of a side on the shipped worlds, each with a route a round.
constexpr int kArmies = 26;

struct King;
// A king's thinking before his next orders: a timer of lws that finds its king again.
struct ThinkTimer {
  lws_sorted_usec_list_t sul;
  King* king;
};

struct War;
struct King {
  War* war = nullptr;
  int index = 0;  // 0 the host (red), 1 the guest (blue)
  lws* wsi = nullptr;
  struct Outgoing {
    std::string bytes;
    int round = 0;  // the orders of this round: their sending is timed
  };
  std::deque<Outgoing> outbox;
  std::string partial;
  int seq = 0;
  bool attached = false;
  bool otherNamed = false;
  bool done = false;
  int nextRound = 0;  // sent when the king has thought
  ThinkTimer timer{};
  bench::TcpBytes bytes;
};

struct War {
  std::array<King, 2> kings;
  std::string invitation;
  // When each king's orders of a round went out, by round.
  std::vector<std::array<SteadyClock::time_point, 2>> sentAt;
  bool ready = false;
};

// What the threads share with the main thread.
struct Progress {
  std::atomic<int> ready{0};
  std::atomic<int> done{0};
  std::atomic<int> failed{0};
  std::atomic<bool> go{false};
  std::atomic<bool> finish{false};
};

// The kings of one thread, on a libwebsockets context of their own.
class Swarm {
 public:
  Swarm(const Options& options, int port, std::string world, std::vector<War>& wars, size_t first, size_t count,
        Progress& progress, unsigned seed)
      : options_(options), port_(port), world_(std::move(world)), progress_(progress), random_(seed) {
    for (size_t i = first; i < first + count; ++i) wars_.push_back(&wars[i]);
  }

  bool open();
  void run();
  void wake() {
    if (context_) lws_cancel_service(context_);
  }
  std::vector<double>& latencies() { return latencies_; }
  int errors() const { return errors_; }
  ~Swarm() {
    if (context_) lws_context_destroy(context_);
  }

  static int callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length);

 private:
  // Wars being set up at once: a few, so that the server's queue of new connections never
  // overflows.
  static constexpr size_t kSettingUp = 16;

  void connect(King& king, const std::string& code);
  void startNextWars();
  void send(King& king, const Message& message, int round = 0);
  void sendOrders(King& king, int round);
  void receive(King& king, const Message& message);
  void fail(King& king, const std::string& why);
  void begin();
  // The king's next orders go after a while of thinking: its share of the given while.
  void think(King& king, double least, double most);
  static void thought(lws_sorted_usec_list_t* sul);

  const Options& options_;
  int port_;
  std::string world_;
  Progress& progress_;
  std::mt19937 random_;
  std::vector<War*> wars_;
  size_t nextWar_ = 0;
  size_t settingUp_ = 0;
  bool begun_ = false;
  lws_context* context_ = nullptr;
  std::vector<double> latencies_;
  int errors_ = 0;
};

const lws_protocols kProtocols[] = {
    {"tarvos-online", Swarm::callback, 0, online::kMaxMessageBytes, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0}};

bool Swarm::open() {
  context_ = remote::clientContext(kProtocols, this, false);
  return context_ != nullptr;
}

void Swarm::connect(King& king, const std::string& code) {
  lws_client_connect_info connection{};
  connection.context = context_;
  connection.address = "127.0.0.1";
  connection.port = port_;
  const std::string path = "/" + code;
  connection.path = path.c_str();
  connection.host = "127.0.0.1";
  connection.origin = "127.0.0.1";
  connection.protocol = kProtocols[0].name;
  connection.userdata = &king;
  connection.pwsi = &king.wsi;
  if (!lws_client_connect_via_info(&connection)) fail(king, "cannot connect");
}

void Swarm::startNextWars() {
  while (settingUp_ < kSettingUp && nextWar_ < wars_.size()) {
    War& war = *wars_[nextWar_++];
    ++settingUp_;
    for (int i = 0; i < 2; ++i) {
      war.kings[static_cast<size_t>(i)].war = &war;
      war.kings[static_cast<size_t>(i)].index = i;
      war.kings[static_cast<size_t>(i)].timer.king = &war.kings[static_cast<size_t>(i)];
    }
    war.sentAt.resize(static_cast<size_t>(options_.rounds) + 1);
    connect(war.kings[0], "");
  }
}

void Swarm::send(King& king, const Message& message, int round) {
  king.outbox.push_back(King::Outgoing{online::encode(message), round});
  if (king.wsi) lws_callback_on_writable(king.wsi);
}

void Swarm::sendOrders(King& king, int round) {
  Message orders;
  orders.type = Type::Turn;
  orders.seq = ++king.seq;
  orders.kind = TurnKind::Orders;
  orders.round = round;
  orders.checksum = (static_cast<uint64_t>(random_()) << 32) | random_();
  // The key under the king's banner, then every army's route: 5 steps, 10 in a sun year.
  const int steps = round % 4 == 0 ? 10 : 5;
  orders.payload = " ";
  for (int step = 0; step < kArmies * steps; ++step) orders.payload += "nswo0"[random_() % 5];
  send(king, orders, round);
}

void Swarm::fail(King& king, const std::string& why) {
  if (errors_++ < 5) std::cerr << "relay_sockets_bench: king " << king.index << ": " << why << "\n";
  progress_.failed.fetch_add(1);
}

void Swarm::begin() {
  begun_ = true;
  for (War* war : wars_) {
    for (King& king : war->kings) {
      if (options_.thinkSeconds <= 0) {
        sendOrders(king, 1);
      } else {
        // Kings who think do not begin all at once either.
        king.nextRound = 1;
        think(king, 0, 1);
      }
    }
  }
}

void Swarm::think(King& king, double least, double most) {
  std::uniform_real_distribution<double> share(least, most);
  lws_sul_schedule(context_, 0, &king.timer.sul, thought,
                   static_cast<lws_usec_t>(options_.thinkSeconds * share(random_) * 1e6));
}

void Swarm::thought(lws_sorted_usec_list_t* sul) {
  ThinkTimer* timer = reinterpret_cast<ThinkTimer*>(sul);
  King& king = *timer->king;
  auto* swarm = static_cast<Swarm*>(lws_context_user(lws_get_context(king.wsi)));
  swarm->sendOrders(king, king.nextRound);
}

void Swarm::receive(King& king, const Message& message) {
  War& war = *king.war;
  const int other = 2 - king.index;  // the other king's side
  switch (message.type) {
    case Type::Seat:
      if (king.index == 0) war.invitation = message.code;
      return;
    case Type::Ack:
      if (!king.attached && message.seq == 0) {
        king.attached = true;
        // The host's war is there: the guest comes with its invitation.
        if (king.index == 0) connect(war.kings[1], war.invitation);
        Message name;
        name.type = Type::Turn;
        name.seq = ++king.seq;
        name.kind = TurnKind::Name;
        name.payload = king.index == 0 ? "Anna\r" : "Bert\r";
        send(king, name);
      }
      return;
    case Type::Relayed:
      if (message.side != other) return;
      if (message.kind == TurnKind::Name) {
        king.otherNamed = true;
        if (!war.ready && war.kings[0].otherNamed && war.kings[1].otherNamed) {
          war.ready = true;
          --settingUp_;
          progress_.ready.fetch_add(1);
          startNextWars();
        }
        return;
      }
      if (message.kind == TurnKind::Orders) {
        const auto& sent = war.sentAt[static_cast<size_t>(message.round)];
        const auto last = std::max(sent[0], sent[1]);
        latencies_.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - last).count());
        if (message.round < options_.rounds) {
          if (options_.thinkSeconds <= 0) {
            sendOrders(king, message.round + 1);
          } else {
            // Each king thinks his own while, half to one and a half times the given one.
            king.nextRound = message.round + 1;
            think(king, 0.5, 1.5);
          }
        } else if (!king.done) {
          king.done = true;
          Message over;
          over.type = Type::Over;
          over.round = message.round;
          send(king, over);
          progress_.done.fetch_add(1);
        }
      }
      return;
    case Type::Error:
      return fail(king, "the server says: " + message.payload);
    default:
      return;
  }
}

int Swarm::callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
  auto* swarm = static_cast<Swarm*>(lws_context_user(lws_get_context(wsi)));
  if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
    if (swarm && swarm->progress_.go && !swarm->begun_) swarm->begin();
    return 0;
  }
  auto* king = static_cast<King*>(user);
  if (!swarm || !king) return 0;
  switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED: {
      king->wsi = wsi;
      if (king->index == 0) {
        Message create;
        create.type = Type::Create;
        create.side = 1;
        create.seed = swarm->random_();
        create.delayBits = 0;
        create.worldName = "first";
        create.payload = swarm->world_;
        swarm->send(*king, create);
      } else {
        Message join;
        join.type = Type::Join;
        join.code = king->war->invitation;
        swarm->send(*king, join);
      }
      return 0;
    }
    case LWS_CALLBACK_CLIENT_RECEIVE: {
      king->partial.append(static_cast<const char*>(in), length);
      if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
      const std::optional<Message> message = online::decode(king->partial);
      king->partial.clear();
      if (!message) {
        swarm->fail(*king, "a message of the server is not understood");
        return -1;
      }
      swarm->receive(*king, *message);
      return 0;
    }
    case LWS_CALLBACK_CLIENT_WRITEABLE: {
      if (king->outbox.empty()) return 0;
      King::Outgoing out = std::move(king->outbox.front());
      king->outbox.pop_front();
      std::string buffer(LWS_PRE, '\0');
      buffer += out.bytes;
      if (lws_write(wsi, reinterpret_cast<unsigned char*>(buffer.data()) + LWS_PRE, out.bytes.size(),
                    LWS_WRITE_BINARY) < static_cast<int>(out.bytes.size())) {
        swarm->fail(*king, "a message could not be sent");
        return -1;
      }
      if (out.round > 0) king->war->sentAt[static_cast<size_t>(out.round)][static_cast<size_t>(king->index)] = SteadyClock::now();
      if (!king->outbox.empty()) lws_callback_on_writable(wsi);
      return 0;
    }
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
      king->wsi = nullptr;
      swarm->fail(*king, in ? std::string("cannot connect: ") + static_cast<const char*>(in) : "cannot connect");
      return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
      if (!swarm->progress_.finish) swarm->fail(*king, "the server closed the connection");
      king->wsi = nullptr;
      return 0;
    default:
      return 0;
  }
}

void Swarm::run() {
  startNextWars();
  while (!progress_.finish) {
    if (lws_service(context_, 0) < 0) break;
  }
  // The bytes of every connection, before they close.
  for (War* war : wars_) {
    for (King& king : war->kings) {
      if (!king.wsi) continue;
      if (const auto bytes = bench::tcpBytesOf(lws_get_socket_fd(king.wsi))) king.bytes = *bytes;
    }
  }
}


// The server as a process of its own on one core, its stderr in a file.
struct ServerProcess {
  pid_t pid = -1;
  int port = 0;
};

std::optional<ServerProcess> startServer(const Options& options, const std::filesystem::path& folder, int core) {
  const std::string store = (folder / "wars.sqlite").string();
  const std::string log = (folder / "server.log").string();
  // Every king connects from 127.0.0.1: the limits per address must let them all in.
  const std::string connections = std::to_string(2 * options.wars + 16);
  const std::string wars = std::to_string(options.wars + 16);
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (logFd < 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(core, &cores);
    sched_setaffinity(0, sizeof cores, &cores);
    dup2(logFd, 2);
    execl(options.server.c_str(), options.server.c_str(), "--listen", "127.0.0.1:0", "--store", store.c_str(),
          "--connections-per-address", connections.c_str(), "--wars-per-address", wars.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(logFd);
  if (pid < 0) return std::nullopt;
  for (int tries = 0; tries < 500; ++tries) {
    std::ifstream file(log);
    std::string line;
    while (std::getline(file, line)) {
      const size_t at = line.find("listening on 127.0.0.1:");
      if (at != std::string::npos) return ServerProcess{pid, std::atoi(line.c_str() + at + 23)};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

// A field of /proc/PID/status in kB ("VmHWM", "VmRSS").
long statusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// The CPU seconds the process has used, user and system.
double cpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14 || number == 15) ticks += std::atof(field.c_str());
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * static_cast<double>(sorted.size())))];
}

int usage(std::ostream& out, int status) {
  out << "Usage: tarvos_relay_sockets_bench [--wars N] [--rounds N] [--threads N] [--server-core N]\n"
         "                                   [--think-ms N] [--server PATH] [--world FILE]\n";
  return status;
}

std::optional<Options> readOptions(int argc, char** argv) {
  Options options;
  static const option kOptions[] = {{"wars", required_argument, nullptr, 'w'},
                                    {"rounds", required_argument, nullptr, 'r'},
                                    {"threads", required_argument, nullptr, 't'},
                                    {"server-core", required_argument, nullptr, 'c'},
                                    {"think-ms", required_argument, nullptr, 'k'},
                                    {"server", required_argument, nullptr, 's'},
                                    {"world", required_argument, nullptr, 'f'},
                                    {nullptr, 0, nullptr, 0}};
  for (int option; (option = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    switch (option) {
      case 'w': options.wars = std::atoi(optarg); break;
      case 'r': options.rounds = std::atoi(optarg); break;
      case 't': options.threads = std::atoi(optarg); break;
      case 'c': options.serverCore = std::atoi(optarg); break;
      case 'k': options.thinkSeconds = std::atof(optarg) / 1000.0; break;
      case 's': options.server = optarg; break;
      case 'f': options.world = optarg; break;
      default: return std::nullopt;
    }
  }
  if (optind != argc || options.wars < 1 || options.rounds < 1 || options.rounds > 1000 || options.threads < 1 ||
      options.threads > 64 || options.thinkSeconds < 0) {
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> read = readOptions(argc, argv);
  if (!read) return usage(std::cerr, 2);
  const Options& options = *read;
  std::ifstream worldFile(options.world, std::ios::binary);
  const std::string world((std::istreambuf_iterator<char>(worldFile)), std::istreambuf_iterator<char>());
  if (world.empty()) {
    std::cerr << "relay_sockets_bench: cannot read the world " << options.world << "\n";
    return 1;
  }
  // Two connections a war on each side of the sockets: the soft limit of open files goes up
  // to the hard one, for the server too.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < static_cast<rlim_t>(2 * options.wars + 64)) {
    std::cerr << "relay_sockets_bench: " << files.rlim_cur << " open files allowed (ulimit -n), " << 2 * options.wars + 64
              << " needed\n";
    return 1;
  }
  // The server on one core, the kings on all the others.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  int serverCore = options.serverCore;
  for (int core = 0; serverCore < 0 && core < CPU_SETSIZE; ++core) {
    if (CPU_ISSET(CPU_SETSIZE - 1 - core, &allowed)) serverCore = CPU_SETSIZE - 1 - core;
  }
  char folderTemplate[] = "/tmp/tarvos-relay-sockets-XXXXXX";
  const char* made = mkdtemp(folderTemplate);
  if (!made) return 1;
  const std::filesystem::path folder = made;
  const std::optional<ServerProcess> server = startServer(options, folder, serverCore);
  if (!server) {
    std::cerr << "relay_sockets_bench: the server " << options.server << " did not start\n";
    std::filesystem::remove_all(folder);
    return 1;
  }
  if (CPU_COUNT(&allowed) > 1) {
    CPU_CLR(serverCore, &allowed);
    sched_setaffinity(0, sizeof allowed, &allowed);
  }
  lws_set_log_level(LLL_ERR, nullptr);

  std::vector<War> wars(static_cast<size_t>(options.wars));
  Progress progress;
  std::vector<std::unique_ptr<Swarm>> swarms;
  const size_t perThread = (wars.size() + static_cast<size_t>(options.threads) - 1) / static_cast<size_t>(options.threads);
  for (size_t first = 0; first < wars.size(); first += perThread) {
    swarms.push_back(std::make_unique<Swarm>(options, server->port, world, wars, first,
                                             std::min(perThread, wars.size() - first), progress,
                                             static_cast<unsigned>(20261226 + first)));
    if (!swarms.back()->open()) return 1;
  }
  const auto started = SteadyClock::now();
  std::vector<std::thread> threads;
  for (auto& swarm : swarms) threads.emplace_back([&swarm] { swarm->run(); });
  auto waitFor = [&](const std::atomic<int>& counter, int target, double seconds) {
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(seconds);
    while (counter < target && progress.failed == 0 && SteadyClock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return counter >= target;
  };
  const bool allReady = waitFor(progress.ready, options.wars, 120);
  const auto ready = SteadyClock::now();
  const double serverCpuAtReady = cpuSeconds(server->pid);
  const long rssReady = statusKilobytes(server->pid, "VmRSS");
  bool allDone = false;
  if (allReady) {
    progress.go = true;
    for (auto& swarm : swarms) swarm->wake();
    allDone = waitFor(progress.done, 2 * options.wars, 600);
  }
  const auto played = SteadyClock::now();
  const double serverCpu = cpuSeconds(server->pid) - serverCpuAtReady;
  const long rssPlayed = statusKilobytes(server->pid, "VmRSS");
  const long peak = statusKilobytes(server->pid, "VmHWM");
  // The last frames are acknowledged by then.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  progress.finish = true;
  for (auto& swarm : swarms) swarm->wake();
  for (std::thread& thread : threads) thread.join();
  kill(server->pid, SIGTERM);
  waitpid(server->pid, nullptr, 0);
  std::filesystem::remove_all(folder);

  std::vector<double> latencies;
  int errors = 0;
  for (auto& swarm : swarms) {
    latencies.insert(latencies.end(), swarm->latencies().begin(), swarm->latencies().end());
    errors += swarm->errors();
  }
  std::sort(latencies.begin(), latencies.end());
  std::array<std::vector<uint64_t>, 2> bytes;
  for (const War& war : wars) {
    for (const King& king : war.kings) bytes[static_cast<size_t>(king.index)].push_back(king.bytes.sent + king.bytes.received);
  }
  const double playSeconds = std::chrono::duration<double>(played - ready).count();
  std::printf("wars %d (%d kings connected at once), %d rounds, %d client threads, server on core %d\n", options.wars,
              2 * options.wars, options.rounds, options.threads, serverCore);
  std::printf("set up (connect, create, join, names): %.2f s\n", std::chrono::duration<double>(ready - started).count());
  std::printf("played: %.2f s, %.0f orders a second, server CPU %.2f s (%.0f %% of its core)\n", playSeconds,
              static_cast<double>(2 * options.wars * options.rounds) / playSeconds, serverCpu,
              100.0 * serverCpu / playSeconds);
  std::printf("from a round's last order to a king's receipt of the other's: median %.2f ms, 99th percentile %.2f ms, "
              "max %.2f ms (%zu receipts)\n",
              percentile(latencies, 0.5), percentile(latencies, 0.99), latencies.empty() ? 0.0 : latencies.back(),
              latencies.size());
  std::printf("server memory: %.1f MB with every war connected, %.1f MB after the rounds, %.1f MB peak\n",
              static_cast<double>(rssReady) / 1024.0, static_cast<double>(rssPlayed) / 1024.0,
              static_cast<double>(peak) / 1024.0);
  for (size_t i = 0; i < 2; ++i) {
    std::sort(bytes[i].begin(), bytes[i].end());
    std::printf("bytes a %s's connection carried in the war, sent and received: median %.1f KB, max %.1f KB\n",
                i == 0 ? "host" : "guest", static_cast<double>(bytes[i][bytes[i].size() / 2]) / 1000.0,
                static_cast<double>(bytes[i].back()) / 1000.0);
  }
  if (!allReady || !allDone || errors > 0) {
    std::printf("NOT COMPLETE: %d of %d wars set up, %d of %d kings done, %d errors\n", progress.ready.load(),
                options.wars, progress.done.load(), 2 * options.wars, errors);
    return 1;
  }
  return 0;
}
