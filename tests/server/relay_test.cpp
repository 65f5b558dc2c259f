// relay_test.cpp: the server's rules for wars, seats and turns, on a store in a folder of
// the test's own and without a network.
#include "relay.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace tarvos::server {
namespace {

using online::Message;
using online::TurnKind;
using online::Type;

// A relay on its store, with a counter for the random source and a clock set by the test.
class RelayTest : public ::testing::Test {
 protected:
  RelayTest() { reopen(); }

  // A relay started again on the same file, as after the server was killed.
  void reopen() {
    relay_.reset();
    store_.reset();
    std::string error;
    store_ = Store::open((folder_ / "wars.sqlite").string(), error);
    ASSERT_TRUE(store_) << error;
    relay_ = std::make_unique<Relay>(*store_, limits_, [this](unsigned char* out, size_t n) {
      for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(counter_++ * 37);
    }, [this] { return now_; });
  }
  Relay& relay() { return *relay_; }

  // Everything the relay sent to each connection since the last call, read back.
  std::map<ConnectionId, std::vector<Message>> sent() {
    std::map<ConnectionId, std::vector<Message>> byConnection;
    for (const Outgoing& out : relay().takeOutgoing()) {
      const auto message = online::decode(out.bytes);
      EXPECT_TRUE(message) << out.bytes;
      if (message) byConnection[out.connection].push_back(*message);
      if (out.close) closedOnes_.insert(out.connection);
    }
    return byConnection;
  }
  bool wasClosed(ConnectionId id) const { return closedOnes_.count(id) > 0; }

  void send(ConnectionId id, Message message) { relay().receive(id, online::encode(message)); }
  static Message turn(int seq, TurnKind kind, int round, std::string keys = " 0000") {
    Message message;
    message.type = Type::Turn;
    message.seq = seq;
    message.kind = kind;
    message.round = round;
    message.payload = std::move(keys);
    return message;
  }
  static Message createAs(int side) {
    Message create;
    create.type = Type::Create;
    create.side = side;
    create.worldName = "duell";
    create.payload = "world";
    return create;
  }
  static Message watchWith(std::string code) {
    Message watch;
    watch.type = Type::Watch;
    watch.code = std::move(code);
    return watch;
  }
  static Message rejoinWith(std::string token) {
    Message rejoin;
    rejoin.type = Type::Rejoin;
    rejoin.token = std::move(token);
    return rejoin;
  }
  // A war hosted by connection 1 as red and joined by connection 2; the seats' messages.
  std::pair<Message, Message> startWar() {
    EXPECT_TRUE(relay().open(1, "10.0.0.1"));
    EXPECT_TRUE(relay().open(2, "10.0.0.2"));
    Message create = createAs(1);
    create.seed = 7;
    send(1, create);
    Message hostSeat = sent()[1].at(0);
    Message join;
    join.type = Type::Join;
    join.code = hostSeat.code;
    send(2, join);
    Message guestSeat = sent()[2].at(0);
    return {hostSeat, guestSeat};
  }
  // A turn sent again after a lost acknowledgement is taken as the same turn; another turn
  // under its number closes the connection.
  void expectATurnSentAgainIsCheckedAgainstTheStoredOne(ConnectionId id, Message stored) {
    send(id, stored);
    EXPECT_EQ(sent().at(id).back().type, Type::Ack);
    stored.payload += "n";
    send(id, stored);
    sent();
    EXPECT_TRUE(wasClosed(id)) << "another turn under the same number";
  }
  static std::vector<Message> relayed(const std::vector<Message>& messages) {
    std::vector<Message> turns;
    for (const Message& m : messages) {
      if (m.type == Type::Relayed) turns.push_back(m);
    }
    return turns;
  }

  ::tarvos::testing::TempFolder folder_{"relay"};
  Limits limits_;
  int counter_ = 1;
  int64_t now_ = 1000000;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Relay> relay_;
  std::set<ConnectionId> closedOnes_;
};

TEST_F(RelayTest, TheGuestGetsTheWorldAndTheOtherSeat) {
  const auto [host, guest] = startWar();
  EXPECT_EQ(host.side, 1);
  EXPECT_EQ(guest.side, 2);
  EXPECT_EQ(guest.code, host.code);
  EXPECT_NE(guest.token, host.token);
  EXPECT_TRUE(online::isCode(host.code) && online::isCode(host.watchCode) && host.code != host.watchCode);
}

// Neither the other king nor a watcher gets a king's orders before both are in.
TEST_F(RelayTest, OrdersReachTheOtherSeatOnlyWhenBothAreIn) {
  const auto [host, guest] = startWar();
  ASSERT_TRUE(relay().open(3, "10.0.0.3"));
  send(3, watchWith(host.watchCode));
  sent();
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  auto out = sent();
  ASSERT_EQ(relayed(out[2]).size(), 1u) << "a name goes over at once";
  EXPECT_EQ(relayed(out[2])[0].payload, "Anna\r");
  EXPECT_EQ(relayed(out[3]).size(), 1u) << "the watcher's";
  send(1, turn(2, TurnKind::Orders, 1));
  out = sent();
  EXPECT_TRUE(relayed(out[2]).empty()) << "red's orders must wait for blue's";
  EXPECT_TRUE(relayed(out[3]).empty()) << "the watcher saw red's orders before blue's were in";
  EXPECT_EQ(out[1].at(0).type, Type::Ack);
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  out = sent();
  ASSERT_EQ(relayed(out[3]).size(), 1u) << "blue's name, and nothing of red's orders";
  EXPECT_EQ(relayed(out[3])[0].kind, TurnKind::Name);
  send(2, turn(2, TurnKind::Orders, 1, " nnnnn"));
  out = sent();
  const auto toRed = relayed(out[1]);
  const auto toBlue = relayed(out[2]);
  ASSERT_EQ(toRed.size(), 1u);
  EXPECT_EQ(toRed[0].payload, " nnnnn");
  ASSERT_EQ(toBlue.size(), 1u);
  EXPECT_EQ(toBlue[0].kind, TurnKind::Orders);
  EXPECT_EQ(toBlue[0].side, 1);
  EXPECT_EQ(relayed(out[3]).size(), 2u) << "both kings' orders, once both are in";
}

TEST_F(RelayTest, AMalformedOversizedOrOutOfTurnMessageClosesItsConnectionAndChangesNoWar) {
  const auto [host, guest] = startWar();
  send(1, turn(1, TurnKind::Orders, 1));
  sent();
  const Message watch = watchWith(host.watchCode);
  Message rejoin;
  rejoin.type = Type::Rejoin;
  rejoin.token = std::string(32, 'f');
  const struct {
    const char* what;
    bool attachFirst;  // as the guest's seat
    std::string bytes;
  } cases[] = {
      {"bytes that are no message", true, "\xff\xfe garbage"},
      {"a message beyond the limit", true, "error\n" + std::string(online::kMaxMessageBytes, 'x')},
      {"a turn that skips one", true, online::encode(turn(3, TurnKind::Name, 0))},
      {"orders of a round that is past", true, online::encode(turn(1, TurnKind::Orders, 0))},
      {"a turn before any war", false, online::encode(turn(1, TurnKind::Name, 0))},
      {"a server's message", true, "ack 1\n"},
      {"a wrong token", false, online::encode(rejoin)},
  };
  ConnectionId id = 10;
  for (const auto& c : cases) {
    ++id;
    ASSERT_TRUE(relay().open(id, "10.0.0.9"));
    if (c.attachFirst) {
      Message back;
      back.type = Type::Rejoin;
      back.token = guest.token;
      send(id, back);
    }
    sent();
    relay().receive(id, c.bytes);
    const auto out = sent();
    EXPECT_TRUE(wasClosed(id)) << c.what;
    ASSERT_FALSE(out.count(id) == 0) << c.what;
    EXPECT_EQ(out.at(id).back().type, Type::Error) << c.what;
    EXPECT_TRUE(out.count(1) == 0 || relayed(out.at(1)).empty()) << c.what << ": the host got a turn";
  }
  // A watcher sees, but cannot type.
  ASSERT_TRUE(relay().open(30, "10.0.0.9"));
  send(30, watch);
  sent();
  send(30, turn(1, TurnKind::Orders, 1));
  EXPECT_TRUE(sent().at(30).back().type == Type::Error);
  const auto turns = store_->turnsOf(store_->warWith("invitation", host.code)->id);
  ASSERT_EQ(turns.size(), 1u) << "only the host's one turn is stored";
}

TEST_F(RelayTest, AKingWhoComesBackGetsHisTurnsAndTheServerKilledLosesNone) {
  const auto [host, guest] = startWar();
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  send(2, turn(2, TurnKind::Orders, 1, " sssss"));
  sent();
  reopen();  // every turn acknowledged was committed
  ASSERT_TRUE(relay().open(5, "10.0.0.2"));
  Message rejoin;
  rejoin.type = Type::Rejoin;
  rejoin.token = guest.token;
  send(5, rejoin);
  const auto out = sent().at(5);
  EXPECT_EQ(out.at(0).type, Type::Seat);
  EXPECT_EQ(out.at(0).side, 2);
  EXPECT_EQ(out.at(1).type, Type::War);
  EXPECT_EQ(out.at(1).worldName, "duell");
  const auto turns = relayed(out);
  ASSERT_EQ(turns.size(), 3u) << "red's name and both of his own turns";
  EXPECT_EQ(out.back().type, Type::Ack);
  EXPECT_EQ(out.back().seq, 2) << "how many of his turns the server has";
  expectATurnSentAgainIsCheckedAgainstTheStoredOne(5, turn(2, TurnKind::Orders, 1, " sssss"));
}

// The server answers what came in at once only after committing all of it together: no
// acknowledgement, and no relayed orders, for a turn that another reader of the file (the
// server started again after kill -9) would not find.
TEST_F(RelayTest, TurnsAreAnsweredOnlyOnceTheyAreCommittedAllTogether) {
  startWar();
  sent();
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open_v2((folder_ / "wars.sqlite").c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto storedTurns = [reader] {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(reader, "SELECT COUNT(*) FROM turns", -1, &count, nullptr);
    const int turns = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    return turns;
  };
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  send(1, turn(2, TurnKind::Orders, 1, " nnnnn"));
  send(2, turn(2, TurnKind::Orders, 1, " sssss"));
  EXPECT_EQ(storedTurns(), 0) << "nothing is committed before the answers go";
  const auto out = sent();
  EXPECT_EQ(storedTurns(), 4);
  ASSERT_EQ(relayed(out.at(1)).size(), 2u);
  EXPECT_EQ(relayed(out.at(1))[1].payload, " sssss");
  EXPECT_EQ(out.at(2).back().type, Type::Relayed);
  sqlite3_close(reader);
}

TEST_F(RelayTest, LimitsPerAddressAndExpiry) {
  limits_.connectionsPerAddress = 2;
  limits_.runningWarsPerAddress = 1;
  reopen();
  EXPECT_TRUE(relay().open(1, "10.0.0.1"));
  EXPECT_TRUE(relay().open(2, "10.0.0.1"));
  EXPECT_FALSE(relay().open(3, "10.0.0.1"));
  const Message create = createAs(1);
  send(1, create);
  const Message seat = sent().at(1).at(0);
  send(2, create);
  EXPECT_EQ(sent().at(2).back().type, Type::Error) << "a second running war from one address";
  EXPECT_TRUE(relay().open(3, "10.0.0.1")) << "a closed connection frees its place";
  // The war nobody plays for longer than the idle time is gone, its codes with it.
  relay().closed(1);
  now_ += limits_.idleSeconds + 1;
  EXPECT_EQ(relay().expire(), 1);
  Message join;
  join.type = Type::Join;
  join.code = seat.code;
  send(3, join);
  EXPECT_EQ(sent().at(3).back().type, Type::Error);
}

// Many turns a second mark the war's time in the file once; a later turn marks it again,
// and an end is stored whenever it comes.
TEST_F(RelayTest, TheStoreKeepsTheTimeOfTheLastTurnAndTheEndThoughTurnsComeManyASecond) {
  const auto [host, guest] = startWar();
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  send(1, turn(2, TurnKind::Orders, 1, " nnnnn"));
  send(2, turn(2, TurnKind::Orders, 1, " sssss"));
  sent();
  now_ += 100;
  send(1, turn(3, TurnKind::Orders, 2, " nnnnn"));
  sent();
  now_ += limits_.idleSeconds - 50;
  EXPECT_EQ(relay().expire(), 0) << "idle only since the war's first second";
  send(2, turn(3, TurnKind::Orders, 2, " sssss"));
  send(2, turn(4, TurnKind::GiveUp, 2, ""));
  sent();
  reopen();
  ASSERT_TRUE(relay().open(5, "10.0.0.2"));
  send(5, rejoinWith(guest.token));
  sent();
  send(5, turn(5, TurnKind::Orders, 3));
  sent();
  EXPECT_TRUE(wasClosed(5)) << "the give-up in the second of another turn was not stored";
}

TEST_F(RelayTest, AWarThatIsOverTakesNoGuestAndNoTurn) {
  const auto [host, guest] = startWar();
  send(1, turn(1, TurnKind::GiveUp, 0, ""));
  const auto out = sent();
  ASSERT_EQ(relayed(out.at(2)).size(), 1u);
  EXPECT_EQ(relayed(out.at(2))[0].kind, TurnKind::GiveUp);
  send(2, turn(1, TurnKind::Name, 0));
  sent();
  EXPECT_TRUE(wasClosed(2)) << "a turn after the war";
  ASSERT_TRUE(relay().open(3, "10.0.0.3"));
  Message join;
  join.type = Type::Join;
  join.code = host.code;
  send(3, join);
  EXPECT_EQ(sent().at(3).back().type, Type::Error);
}

// Ending with a save while the other king is away ends the war for both, but reveals
// nothing: the other's orders of the round stay unrelayed.
TEST_F(RelayTest, AWarEndedWithASaveIsOverAndKeepsTheOtherKingsOrdersHidden) {
  startWar();
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  send(1, turn(2, TurnKind::Orders, 1, " nnnnn"));
  sent();
  send(2, turn(2, TurnKind::Ended, 1, ""));
  auto out = sent();
  ASSERT_EQ(relayed(out.at(1)).size(), 1u);
  EXPECT_EQ(relayed(out.at(1))[0].kind, TurnKind::Ended);
  EXPECT_TRUE(relayed(out[2]).empty()) << "red's orders of the round went to blue";
  send(1, turn(3, TurnKind::Orders, 2));
  sent();
  EXPECT_TRUE(wasClosed(1)) << "a turn after the war";
}

// The king who ends it may have given his orders of the round already: they go over with
// the end, which the other king, coming back, must learn before he gives his own.
TEST_F(RelayTest, AnEndAfterTheKingsOwnOrdersReachesTheOtherKingWhenHeComesBack) {
  const auto [host, guest] = startWar();
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  relay().closed(2);
  send(1, turn(2, TurnKind::Orders, 1, " nnnnn"));
  send(1, turn(3, TurnKind::Ended, 1, ""));
  sent();
  ASSERT_TRUE(relay().open(3, "10.0.0.2"));
  send(3, rejoinWith(guest.token));
  std::vector<TurnKind> redsTurns;
  for (const Message& relayedTurn : relayed(sent().at(3))) {
    if (relayedTurn.side == 1) redsTurns.push_back(relayedTurn.kind);
  }
  EXPECT_EQ(redsTurns, (std::vector<TurnKind>{TurnKind::Name, TurnKind::Orders, TurnKind::Ended}));
}

// A long war keeps only the turns not yet relayed in memory, however many rounds it has;
// a king who comes back after them, to a server started again too, gets the whole war
// from the store, and never the other king's orders of a round before his own.
TEST_F(RelayTest, ALongWarKeepsItsMemoryFlatAndAKingComingBackGetsTheWholeWar) {
  const auto [host, guest] = startWar();
  ASSERT_TRUE(relay().open(3, "10.0.0.3"));
  send(3, watchWith(host.watchCode));
  send(1, turn(1, TurnKind::Name, 0, "Anna\r"));
  send(2, turn(1, TurnKind::Name, 0, "Bert\r"));
  sent();
  constexpr int kRounds = 200;
  auto keysOf = [](int side, int round) { return " " + std::to_string(side) + ":" + std::to_string(round); };
  size_t mostKept = 0;
  size_t watched = 0;
  for (int round = 1; round <= kRounds; ++round) {
    const int seq = round + 1;
    send(1, turn(seq, TurnKind::Orders, round, keysOf(1, round)));
    sent();
    mostKept = std::max(mostKept, relay().turnsInMemory());
    send(2, turn(seq, TurnKind::Orders, round, keysOf(2, round)));
    watched += relayed(sent()[3]).size();
    mostKept = std::max(mostKept, relay().turnsInMemory());
  }
  EXPECT_LE(mostKept, 1u) << "red's orders of the round, while they wait for blue's";
  EXPECT_EQ(watched, 2u * kRounds) << "the watcher saw every round";
  relay().closed(2);
  send(1, turn(kRounds + 2, TurnKind::Orders, kRounds + 1, keysOf(1, kRounds + 1)));
  sent();
  EXPECT_EQ(relay().turnsInMemory(), 1u);

  reopen();
  ASSERT_TRUE(relay().open(5, "10.0.0.2"));
  send(5, rejoinWith(guest.token));
  auto out = sent().at(5);
  EXPECT_EQ(relay().turnsInMemory(), 1u) << "a war read from the store keeps only what waits";
  std::vector<std::string> reds;
  std::vector<std::string> blues;
  for (const Message& m : relayed(out)) (m.side == 1 ? reds : blues).push_back(m.payload);
  ASSERT_EQ(reds.size(), kRounds + 1u) << "red's name and his orders up to the last round both gave";
  ASSERT_EQ(blues.size(), kRounds + 1u) << "all of blue's own turns";
  EXPECT_EQ(reds.front(), "Anna\r");
  EXPECT_EQ(blues.front(), "Bert\r");
  for (int round = 1; round <= kRounds; ++round) {
    ASSERT_EQ(reds[static_cast<size_t>(round)], keysOf(1, round)) << round;
    ASSERT_EQ(blues[static_cast<size_t>(round)], keysOf(2, round)) << round;
  }
  EXPECT_EQ(out.back().type, Type::Ack);
  EXPECT_EQ(out.back().seq, kRounds + 1);

  send(5, turn(kRounds + 2, TurnKind::Orders, kRounds + 1, keysOf(2, kRounds + 1)));
  out = sent().at(5);
  ASSERT_EQ(relayed(out).size(), 1u) << "red's waiting orders, once blue's are in";
  EXPECT_EQ(relayed(out)[0].payload, keysOf(1, kRounds + 1));
  EXPECT_EQ(relay().turnsInMemory(), 0u);
  // A turn of long ago, no longer in memory, is checked against the store.
  expectATurnSentAgainIsCheckedAgainstTheStoredOne(5, turn(6, TurnKind::Orders, 5, keysOf(2, 5)));
}

// A store written before the index on the hosts' addresses gets it when it is opened, and
// counting an address's running wars no longer reads the whole table.
TEST_F(RelayTest, AnOlderStoreOpensAndCountsAHostsWarsByItsIndex) {
  startWar();
  sent();
  relay_.reset();
  store_.reset();
  const std::string path = (folder_ / "wars.sqlite").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  auto plan = [&db] {
    sqlite3_stmt* explain = nullptr;
    sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN SELECT COUNT(*) FROM wars WHERE host_address = ? AND ended = 0", -1,
                       &explain, nullptr);
    std::string steps;
    while (sqlite3_step(explain) == SQLITE_ROW) {
      steps += reinterpret_cast<const char*>(sqlite3_column_text(explain, 3));
      steps += "; ";
    }
    sqlite3_finalize(explain);
    return steps;
  };
  ASSERT_EQ(sqlite3_exec(db, "DROP INDEX wars_by_host", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(plan().find("INDEX"), std::string::npos) << plan();
  sqlite3_close(db);

  limits_.runningWarsPerAddress = 1;
  reopen();
  ASSERT_TRUE(relay().open(4, "10.0.0.1"));
  const Message create = createAs(2);
  send(4, create);
  EXPECT_EQ(sent().at(4).back().type, Type::Error) << "the host's war in the older file is counted";

  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_NE(plan().find("USING COVERING INDEX wars_by_host"), std::string::npos) << plan();
  sqlite3_close(db);
}

}  // namespace
}  // namespace tarvos::server
