// store.h: the server's wars in an SQLite file (write-ahead log): every war, its seats and
// the turns of its kings. A turn is acknowledged only once it is committed, so a server
// killed at any moment loses nothing it has acknowledged. The changes since the last commit
// are one transaction: the server commits what its connections sent in one go, then
// answers them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tarvos::server {

struct StoredTurn {
  int side = 0;
  int seq = 0;
  online::TurnKind kind = online::TurnKind::Name;
  int round = 0;
  uint64_t checksum = 0;
  std::string keys;
};

struct StoredWar {
  int64_t id = 0;
  std::string invitation;
  std::string watchCode;
  int hostSide = 1;
  uint64_t seed = 0;
  uint32_t delayBits = 0;
  std::string worldName;
  std::string world;
  std::array<std::string, 2> tokens;  // red's and blue's; empty while the seat is free
  std::string hostAddress;
  bool ended = false;
  int64_t lastActive = 0;  // seconds since the epoch
};

class Store {
 public:
  // Opens or creates the file; nullptr and the reason when it cannot be used.
  static std::unique_ptr<Store> open(const std::string& path, std::string& error);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Each of these is part of the transaction that commit() ends; false when the file
  // refused it, and then it changed nothing.
  bool addWar(StoredWar& war);  // sets war.id
  bool setToken(int64_t war, int side, const std::string& token);
  bool addTurn(int64_t war, const StoredTurn& turn, int64_t now);
  bool endWar(int64_t war, int64_t now);
  // Commits every change since the last commit; false when they are lost.
  bool commit();

  std::optional<StoredWar> warWith(std::string_view column, std::string_view value);
  // All turns of the war, red's before blue's, each seat's in their order.
  std::vector<StoredTurn> turnsOf(int64_t war);
  // A seat's turn by its number; nothing when it is not stored.
  std::optional<StoredTurn> turnOf(int64_t war, int side, int seq);
  // Whether the seat's orders of that round are stored.
  bool hasOrders(int64_t war, int side, int round);
  int runningWarsOf(const std::string& address);
  // Removes the wars idle since before `idleBefore` and those ended before `endedBefore`,
  // committed; how many went.
  int expire(int64_t idleBefore, int64_t endedBefore);

 private:
  explicit Store(sqlite3* db) : db_(db) {}
  bool run(const char* sql);
  // One statement of a fixed text, prepared once.
  bool runPrepared(const char* sql);
  // Opens the transaction where none is open.
  bool beginTransaction();
  // Opens the transaction where none is open, and a savepoint in it, so that one change
  // that fails takes back only its own part.
  bool beginChange();
  bool endChange(bool ok);
  // The statement of this text, prepared once.
  sqlite3_stmt* prepared(const char* sql);
  sqlite3* db_;
  bool open_ = false;
  std::map<std::string, sqlite3_stmt*, std::less<>> prepared_;
  // The second at which each war's last turn was marked in the file, as far as it is known.
  std::map<int64_t, int64_t> touched_;
};

}  // namespace tarvos::server
