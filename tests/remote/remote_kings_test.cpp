// remote_kings_test.cpp: the keys of a turn as bytes, the seats' secrets kept on disk, and
// what a king may do while the other king is away, against a server played by the test.
#include "remote/remote_kings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>

#include "platform/program_end.h"
#include "screen/overlays.h"
#include "support/temp_folder.h"
#include "support/test_bed.h"

namespace tarvos::remote {
namespace {

TEST(RemoteKeys, KeysGoAsBytesAndComeBackTheSame) {
  const std::vector<Key> keys = {" ", "n", "0", keys::kUp, "\r", std::string("\0;", 2), "%"};
  const std::string bytes = keyBytes(keys);
  EXPECT_EQ(bytes.size(), 9u);
  EXPECT_EQ(keysOf(bytes), keys);
  // A zero must have its scan code behind it.
  EXPECT_FALSE(keysOf(std::string("n\0", 2)));
}

TEST(RemoteKeptSeats, SecretsAreKeptForTheOwnerAloneAndStrangeLinesSkipped) {
  testing::TempFolder folder("kept-seats");
  const std::string path = (folder / "seats").string();
  const KeptSeat seat{"ws://127.0.0.1:8765", "23456789abcd", 2, "0123456789abcdef0123456789abcdef", true};
  ASSERT_EQ(writeKeptSeats(path, {seat}), "");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  {
    std::FILE* file = std::fopen(path.c_str(), "a");
    std::fputs("ws://x 23456789abcd 3 0123456789abcdef0123456789abcdef 0\nnonsense\n", file);
    std::fclose(file);
  }
  const std::vector<KeptSeat> read = readKeptSeats(path);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].token, seat.token);
  EXPECT_EQ(read[0].side, 2);
  EXPECT_TRUE(read[0].host);
}

// The server of one war that the guest (blue) joins while its host is away: it answers a
// join with the seat and the war, and acknowledges every turn.
struct ServerOfOneWar {
  std::deque<online::Message> toGuest;
  std::vector<online::Message> fromGuest;
  bool gone = false;  // killed: its connections are closed, and none is made

  void take(const online::Message& message) {
    fromGuest.push_back(message);
    online::Message answer;
    if (message.type == online::Type::Join) {
      answer.type = online::Type::Seat;
      answer.side = 2;
      answer.token = std::string(32, 'a');
      answer.code = message.code;
      answer.watchCode = "wwwwwwwwwwww";
      toGuest.push_back(answer);
      answer = {};
      answer.type = online::Type::War;
      answer.side = 1;
      answer.worldName = "duell";
      answer.payload = "the world";
      toGuest.push_back(answer);
      answer = {};
      answer.type = online::Type::Ack;
      toGuest.push_back(answer);
    } else if (message.type == online::Type::Turn) {
      answer.type = online::Type::Ack;
      answer.seq = message.seq;
      toGuest.push_back(answer);
    }
  }
  std::vector<online::TurnKind> turnsFromGuest() const {
    std::vector<online::TurnKind> kinds;
    for (const online::Message& message : fromGuest) {
      if (message.type == online::Type::Turn) kinds.push_back(message.kind);
    }
    return kinds;
  }
};

class ConnectionToTheTestsServer final : public ServerConnection {
 public:
  explicit ConnectionToTheTestsServer(ServerOfOneWar& server) : server_(server) {}
  void send(const online::Message& message) override { server_.take(message); }
  std::optional<online::Message> receive(double) override {
    if (server_.toGuest.empty()) return std::nullopt;
    online::Message message = server_.toGuest.front();
    server_.toGuest.pop_front();
    return message;
  }
  bool closed() const override { return server_.gone; }
  std::string closeReason() const override { return ""; }

 private:
  ServerOfOneWar& server_;
};

// The guest's machine in round 3 of a war, waiting for the red king's orders while he is away.
class WhileTheOtherKingIsAway : public ::testing::Test {
 protected:
  WhileTheOtherKingIsAway()
      : kings_(ServerAddress{"127.0.0.1", 8765, false, "23456789abcd"},
               SeatKeeping{[this] { return seats_; },
                           [this](const std::vector<KeptSeat>& seats) {
                             seats_ = seats;
                             return std::string();
                           }},
               [this](const ServerAddress&, const std::string&, double, std::string&)
                   -> std::unique_ptr<ServerConnection> {
                 if (server_.gone) return nullptr;
                 return std::make_unique<ConnectionToTheTestsServer>(server_);
               }) {
    std::string error;
    EXPECT_TRUE(kings_.connect(error)) << error;
    kings_.seatAt(bed_.game, bed_.frontend, bed_.frontend);
    bed_.game.state.roundNumber = 3;
    bed_.game.warAtLastSavePrompt = "the war at the save prompt of round 3";
  }

  // Red's first turn of the war as the server relays it, of round 3.
  static online::Message redsFirstTurn(online::TurnKind kind) {
    online::Message turn;
    turn.type = online::Type::Relayed;
    turn.side = 1;
    turn.seq = 1;
    turn.kind = kind;
    turn.round = 3;
    return turn;
  }

  // The guest's machine waits for red's orders; the keys are typed meanwhile.
  ProgramEnd waitForRedsOrders() {
    try {
      bed_.game.ask(Question::Kind::Orders, kRed);
    } catch (const ProgramEnd& end) {
      return end;
    }
    ADD_FAILURE() << "the machine did not end";
    return {};
  }

  std::vector<KeptSeat> seats_;
  ServerOfOneWar server_;
  testing::TestBed bed_;
  RemoteKings kings_;
};

TEST_F(WhileTheOtherKingIsAway, HeSeesItAndMayLeaveToComeBackLater) {
  // F1 shows what he can do, and any key closes it; x is typed at nothing; v leaves.
  std::string note, help;
  bed_.frontend.onBlock([&] {
    note = bed_.lineText(25);
    for (int line = 1; line <= 24; ++line) help += bed_.lineText(line) + "\n";
    // Typed while the help stands, read once it is closed.
    bed_.frontend.typeAhead("x");
    bed_.frontend.typeAhead("v");
  });
  bed_.frontend.typeAhead(kHelpKey);
  bed_.type(" ");
  const ProgramEnd end = waitForRedsOrders();
  EXPECT_EQ(note, " Der andere K\u00f6nig ist nicht da ...  v = verlassen  / s = speichern und beenden");
  EXPECT_NE(help.find("Der Krieg wartet auf den K\u00f6nig am anderen Rechner."), std::string::npos) << help;
  EXPECT_EQ(end.status, exit_status::kNormal);
  EXPECT_FALSE(end.quit);
  EXPECT_NE(bed_.lineText(25).find("Der Krieg wartet"), std::string::npos) << bed_.lineText(25);
  // The war waits for him: the server hears of no end and the seat's secret stays.
  kings_.warOver(bed_.game);
  EXPECT_TRUE(server_.turnsFromGuest().empty());
  EXPECT_EQ(server_.fromGuest.size(), 1u) << "only the join";
  ASSERT_EQ(seats_.size(), 1u);
  EXPECT_EQ(seats_[0].side, 2);
}

TEST_F(WhileTheOtherKingIsAway, HeMayEndTheWarWithASaveThatLoadsAtOneKeyboard) {
  bed_.frontend.typeAhead("s");
  bed_.type("kept\r");
  const ProgramEnd end = waitForRedsOrders();
  EXPECT_EQ(end.status, exit_status::kNormal);
  EXPECT_NE(end.message.find("kept.sps"), std::string::npos) << end.message;
  // The save is the war as it stood at the round's save prompt, as saving there writes it.
  const Files::ReadResult save = bed_.files.read("kept.sps");
  ASSERT_TRUE(save.ok);
  EXPECT_EQ(save.data, bed_.game.warAtLastSavePrompt);
  EXPECT_EQ(server_.turnsFromGuest(), std::vector<online::TurnKind>{online::TurnKind::Ended});
  // Played to its end here: the seat's secret goes.
  kings_.warOver(bed_.game);
  EXPECT_TRUE(seats_.empty());
}

// The server is gone while the guest waits: the note says that this machine tries again,
// the page is told, and once the server is back the war goes on with red's orders.
TEST_F(WhileTheOtherKingIsAway, AServerThatIsGoneIsTriedAgainUntilItIsBack) {
  std::vector<bool> told;
  std::string noteWhileGone;
  kings_.onServerReach([&](bool reachable) {
    told.push_back(reachable);
    if (reachable) {
      noteWhileGone = bed_.lineText(25);
      return;
    }
    // Started again, with red's orders of the round.
    server_.gone = false;
    online::Message orders = redsFirstTurn(online::TurnKind::Orders);
    orders.checksum = warChecksum(bed_.game);
    orders.payload = " 00000";
    server_.toGuest.push_back(orders);
  });
  server_.gone = true;
  bed_.game.ask(Question::Kind::Orders, kRed);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_EQ(noteWhileGone, " Keine Verbindung zum Server ...    neuer Versuch alle 2 Sekunden");
  bool rejoined = false;
  for (const online::Message& message : server_.fromGuest) rejoined |= message.type == online::Type::Rejoin;
  EXPECT_TRUE(rejoined) << "the machine did not come back to its seat";
  ASSERT_EQ(seats_.size(), 1u) << "the seat's secret is kept";
}

TEST_F(WhileTheOtherKingIsAway, WhenHeEndedTheWarWithASaveThisMachineKeepsItToo) {
  server_.toGuest.push_back(redsFirstTurn(online::TurnKind::Ended));
  const ProgramEnd end = waitForRedsOrders();
  EXPECT_EQ(end.status, exit_status::kNormal);
  // Ended as a war ended from outside: the program keeps it in an autosave.
  EXPECT_TRUE(end.quit);
  EXPECT_NE(bed_.lineText(22).find("gespeichert und beendet"), std::string::npos) << bed_.lineText(22);
  EXPECT_TRUE(seats_.empty());
  EXPECT_TRUE(server_.turnsFromGuest().empty());
}

}  // namespace
}  // namespace tarvos::remote
