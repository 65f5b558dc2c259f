// relay.h: what the server does with the messages of its connections, apart from the
// network: it creates and joins wars, stores and orders each king's turns, and relays them:
// a king's orders of a round reach the other seat only when both kings' orders are in. It
// never runs the game. A malformed, oversized or out-of-turn message closes its connection
// and changes no war.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "store.h"

namespace tarvos::server {

using ConnectionId = uint64_t;

struct Limits {
  int connectionsPerAddress = 16;
  int runningWarsPerAddress = 8;
  int64_t idleSeconds = 30 * 24 * 3600;
  // An ended war can still be rejoined and watched a day long, to see its end.
  int64_t endedSeconds = 24 * 3600;
};

// A message to send; with `close` the connection is closed after it.
struct Outgoing {
  ConnectionId connection = 0;
  std::string bytes;
  bool close = false;
};

class Relay {
 public:
  // randomBytes fills a buffer from the system's random source; now gives seconds since the
  // epoch.
  Relay(Store& store, Limits limits, std::function<void(unsigned char*, size_t)> randomBytes,
        std::function<int64_t()> now);

  // False when the address has too many connections: the connection is refused.
  bool open(ConnectionId connection, const std::string& address);
  void receive(ConnectionId connection, std::string_view bytes);
  void closed(ConnectionId connection);
  // The messages to send since the last call, in order. What they acknowledge is committed
  // first, all in one transaction: where that fails, the connections of the wars it changed
  // are closed instead, and they come back to the war as it was stored.
  std::vector<Outgoing> takeOutgoing();
  // Removes the wars that are idle too long or ended long enough ago.
  int expire();

  size_t connections() const { return connections_.size(); }
  size_t warsInMemory() const { return wars_.size(); }
  // The turns held in memory for all wars: those not yet relayed to everyone who may have
  // them. Older turns are read from the store when a connection needs the whole war.
  size_t turnsInMemory() const;

 private:
  // What the relay knows of one seat's turns without reading them from the store.
  struct SeatLog {
    size_t count = 0;     // its turns stored, the last one's number
    int ordersRound = 0;  // the round of its last orders, 0 before any
    std::optional<online::TurnKind> last;
    bool gaveUp = false;
    // Its first turns, which the other king and the watchers may have.
    size_t released = 0;
    // Its turns from place `first` on (numbered first + 1 and up): those that some
    // connection has not had yet, or that wait for the other king's.
    size_t first = 0;
    std::deque<StoredTurn> kept;
  };
  struct War {
    // Without its world, which is read from the store for each connection that comes.
    StoredWar stored;
    std::array<SeatLog, 2> logs;
    std::array<std::set<ConnectionId>, 2> seats;
    std::set<ConnectionId> watchers;
  };
  struct Connection {
    std::string address;
    int64_t war = 0;  // 0: not attached yet
    int side = 0;     // 0: a watcher
    std::array<size_t, 2> sent{};  // the turns of each seat this connection has had
  };

  void refuse(ConnectionId connection, std::string_view why);
  void send(ConnectionId connection, const online::Message& message);
  void create(ConnectionId id, Connection& connection, online::Message& message);
  void attach(ConnectionId id, Connection& connection, const StoredWar& stored, int side);
  void turn(ConnectionId id, Connection& connection, const online::Message& message);
  void over(ConnectionId id, Connection& connection);
  War* warOf(const StoredWar& stored);
  // Fills the war's logs from all of its stored turns, keeping only those not yet relayed;
  // false when a seat's turns are not numbered one after the other.
  bool load(War& war, const std::vector<StoredTurn>& history);
  void record(SeatLog& log, StoredTurn turn);
  // A seat's turn by its place from 0; nullptr when it is only in the store.
  const StoredTurn* keptTurn(const War& war, int side, size_t index) const;
  bool hasOrdersOf(const War& war, int side, int round);
  bool releasable(const War& war, int side, const StoredTurn& turn);
  // Moves each seat's released turns on as far as they may go now.
  void release(War& war);
  // How many turns of a side this connection may have now.
  size_t visible(const War& war, const Connection& connection, int side) const;
  // Sends every turn that a connection of the war may have now, and forgets those that
  // every connection has had.
  void pump(War& war);
  void pumpConnection(War& war, ConnectionId id, Connection& connection);
  void sendTurn(ConnectionId id, const StoredTurn& turn);
  void tellPresence(War& war, int side);
  std::string randomCode(std::string_view alphabet, size_t length);
  void forgetIfIdle(int64_t war);
  void commitChanges();
  void abandonUncommitted();

  Store& store_;
  Limits limits_;
  std::function<void(unsigned char*, size_t)> randomBytes_;
  std::function<int64_t()> now_;
  std::map<ConnectionId, Connection> connections_;
  std::map<std::string, int> perAddress_;
  std::map<int64_t, War> wars_;
  std::vector<Outgoing> outgoing_;
  // The wars changed since the last commit.
  std::set<int64_t> uncommitted_;
};

}  // namespace tarvos::server
