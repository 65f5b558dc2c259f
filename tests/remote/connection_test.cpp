// connection_test.cpp: the server's address, the check of every message that comes from it,
// and a war joined through a connection that is not libwebsockets, keeping its seat where
// the machine says.
#include "remote/connection.h"

#include <gtest/gtest.h>

#include <deque>

#include "remote/remote_kings.h"

namespace tarvos::remote {
namespace {

TEST(ServerAddress, AddressesAreReadOrRefusedWithTheirReason) {
  // For a refused address only text and the null host count; the remaining fields are never
  // compared.
  struct Case {
    const char* text;
    const char* host;  // nullptr: refused
    int port;
    bool secure;
    const char* code;
  };
  // Without a port, ws falls back to 80 and wss to 443, and a slash after the code is dropped.
  // Ports 0 and 65536 lie just outside 1 to 65535. The last code has twelve characters like the
  // accepted ones, so it is refused for its characters and not for its length.
  const Case cases[] = {
      {"ws://127.0.0.1:8765", "127.0.0.1", 8765, false, ""},
      {"ws://127.0.0.1:8765/23456789abcd", "127.0.0.1", 8765, false, "23456789abcd"},
      {"ws://example.org/23456789abcd/", "example.org", 80, false, "23456789abcd"},
      {"wss://example.org", "example.org", 443, true, ""},
      {"http://example.org", nullptr, 0, false, ""},
      {"ws://:8765", nullptr, 0, false, ""},
      {"ws://host:0", nullptr, 0, false, ""},
      {"ws://host:65536", nullptr, 0, false, ""},
      {"ws://host:12x", nullptr, 0, false, ""},
      {"ws://host:8765/../../etc/passwd", nullptr, 0, false, ""},
      {"ws://host:8765/0O1l0O1l0O1l", nullptr, 0, false, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<ServerAddress> address = parseServerAddress(c.text, error);
    // A refusal must also leave its reason in error. The continue keeps the dereferences below
    // away from an empty optional.
    if (!c.host) {
      EXPECT_FALSE(address) << c.text;
      EXPECT_FALSE(error.empty()) << c.text;
      continue;
    }
    ASSERT_TRUE(address) << c.text << ": " << error;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_EQ(address->secure, c.secure);
    EXPECT_EQ(address->code, c.code);
  }
  std::string error;
  // The port is written out even when it is the default, and the code is left off.
  EXPECT_EQ(serverUrl(*parseServerAddress("wss://example.org/23456789abcd", error)), "wss://example.org:443");
}

TEST(ServerMessages, OnlyWholeWellFormedMessagesWithinTheLimitAreTaken) {
  online::Message ack;
  ack.type = online::Type::Ack;
  ack.seq = 3;
  std::string reason;
  const std::optional<online::Message> read = readServerMessage(online::encode(ack), reason);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->seq, 3);

  online::Message error;
  error.type = online::Type::Error;
  // The payload alone is as long as the limit, so whatever encode puts around it takes the message
  // over.
  error.payload = std::string(online::kMaxMessageBytes, 'x');
  EXPECT_FALSE(readServerMessage(online::encode(error), reason));
  EXPECT_EQ(reason, "the server sent too long a message");
  // Three bytes are well within the limit, so this refusal has to come from the decoding and give
  // the other reason.
  EXPECT_FALSE(readServerMessage(online::encode(ack).substr(0, 3), reason));
  EXPECT_EQ(reason, "the server sent a message that is not understood");
}

// A server in memory behind the interface: it answers a join with the seat and the war.
class ServerInMemory final : public ServerConnection {
 public:
  // Holds a reference only: the test's vector must outlive the connection, and so is declared
  // before the kings that own it.
  explicit ServerInMemory(std::vector<online::Message>& sent) : sent_(sent) {}
  void send(const online::Message& message) override {
    // Recorded before the type is looked at, so the count of sent messages would also show
    // anything sent besides the join.
    sent_.push_back(message);
    if (message.type != online::Type::Join) return;
    online::Message seat;
    seat.type = online::Type::Seat;
    seat.side = 2;
    seat.token = "0123456789abcdef0123456789abcdef";
    seat.code = message.code;
    seat.watchCode = "efghijkmnpqr";
    online::Message war;
    war.type = online::Type::War;
    war.side = 1;
    war.seed = 77;
    war.worldName = "duell";
    war.payload = "the world";
    // The seat comes out before the war. The inbox is replaced, not added to, so a second join
    // would drop what is still unread.
    inbox_ = {seat, war};
  }
  // The waiting time is ignored: an empty inbox answers at once, so the test never stands still.
  std::optional<online::Message> receive(double) override {
    if (inbox_.empty()) return std::nullopt;
    online::Message message = inbox_.front();
    inbox_.pop_front();
    return message;
  }
  bool closed() const override { return false; }
  std::string closeReason() const override { return ""; }

 private:
  std::vector<online::Message>& sent_;
  std::deque<online::Message> inbox_;
};

TEST(RemoteKingsConnection, AWarIsJoinedThroughTheConnectionItIsGivenAndTheSeatKeptWhereTheMachineSays) {
  std::vector<online::Message> sent;
  std::vector<std::string> paths;
  std::vector<KeptSeat> kept;
  // Both functions work on the local list in place of a file; the empty string reports that the
  // writing succeeded.
  const SeatKeeping keeping{[&] { return kept; },
                            [&](const std::vector<KeptSeat>& seats) {
                              kept = seats;
                              return std::string();
                            }};
  const ConnectToServer connect = [&](const ServerAddress&, const std::string& code, double, std::string&) {
    paths.push_back(code);
    return std::make_unique<ServerInMemory>(sent);
  };
  std::string error;
  RemoteKings kings(*parseServerAddress("ws://127.0.0.1:8765/23456789abcd", error), keeping, connect);
  ASSERT_TRUE(kings.connect(error)) << error;
  EXPECT_FALSE(kings.hosting());
  // The side comes from the seat message, which says 2, and not from the war message, which
  // carries 1.
  EXPECT_EQ(kings.mySide(), 2);
  EXPECT_EQ(kings.setup().seed, 77u);
  EXPECT_EQ(kings.setup().world, "the world");
  // One entry shows that a single connection was made, and that it was handed the code from the
  // address.
  ASSERT_EQ(paths, std::vector<std::string>{"23456789abcd"});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, online::Type::Join);
  ASSERT_EQ(kept.size(), 1u);
  // The server is kept without the code, which stands in its own field as the invitation.
  EXPECT_EQ(kept[0].server, "ws://127.0.0.1:8765");
  EXPECT_EQ(kept[0].invitation, "23456789abcd");
  EXPECT_EQ(kept[0].side, 2);
  EXPECT_FALSE(kept[0].host);

  // The seat's secret as the browser keeps it, a text, reads back as written.
  EXPECT_EQ(parseKeptSeats(keptSeatsText(kept))[0].token, kept[0].token);
}

}  // namespace
}  // namespace tarvos::remote
