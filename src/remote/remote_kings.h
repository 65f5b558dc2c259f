// remote_kings.h: the kings of an online war. The king at this machine types his own turns
// (his name, his orders, his spell) as at one keyboard, and they go to the server; the other
// king's turns come from the server and are played as the keys of his seat, without showing
// his orders before the march. Both machines play the same war from the same seed and keys,
// and compare a checksum of the whole war before every round's orders.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol.h"
#include "pace/key_pipeline.h"
#include "platform/platform.h"
#include "remote/connection.h"
#include "state/game.h"
#include "state/war_turns.h"

namespace tarvos::remote {

// A turn's keys as bytes: a key of one character as itself, a cursor or function key as its
// two characters, a zero first. Nothing when the bytes are no keys.
std::string keyBytes(const std::vector<Key>& keys);
std::optional<std::vector<Key>> keysOf(std::string_view bytes);

// A checksum of everything the war goes on from: the save file of the war as it stands on
// the board, and the year.
uint64_t warChecksum(const Game& game);

// The file in the players' folder that keeps them.
inline constexpr const char* kKeptSeatsFile = "tarvos-online.seats";

// The seats' secrets this machine keeps, one line each: server, invitation, side, token, and
// whether this machine hosts the war.
struct KeptSeat {
  std::string server;
  std::string invitation;
  int side = 0;
  std::string token;
  bool host = false;
};
// The seats of the text, skipping every line that is not one; and the text of the seats.
std::vector<KeptSeat> parseKeptSeats(std::string_view text);
std::string keptSeatsText(const std::vector<KeptSeat>& seats);
std::vector<KeptSeat> readKeptSeats(const std::string& path);
// Writes the file whole, readable by its owner only; "" or why it failed.
std::string writeKeptSeats(const std::string& path, const std::vector<KeptSeat>& seats);

// Where this machine keeps the seats' secrets: a file in the players' folder on the desktop,
// the browser's own storage in the page. write gives "" or why it failed.
struct SeatKeeping {
  std::function<std::vector<KeptSeat>()> read;
  std::function<std::string(const std::vector<KeptSeat>&)> write;
};
SeatKeeping keptSeatsInFile(std::string path);

// What the host chose and the server keeps for both machines.
struct WarSetup {
  int hostSide = 1;
  uint64_t seed = 0;
  float blinkDelay = 0;
  std::string worldName;
  std::string world;
};

class RemoteKings final : public KeySource, public WarTurns {
 public:
  // seats: where the seats' secrets are kept; connect: how this machine reaches the server.
  RemoteKings(ServerAddress address, SeatKeeping seats, ConnectToServer connect);

  // Connects, and joins, rejoins or watches the war the address names (or the one this
  // machine hosts there). False with the reason when there is no such war or no server.
  // hosting() tells afterwards whether a new war is to be created.
  bool connect(std::string& error);
  bool hosting() const { return mySide_ == 0 && !watching_; }
  // The new war's setup goes to the server; its codes come back. False with the reason.
  bool create(const WarSetup& setup, std::string& error);
  const WarSetup& setup() const { return setup_; }
  int mySide() const { return mySide_; }
  const std::string& invitation() const { return invitation_; }
  const std::string& watchCode() const { return watchCode_; }

  // Takes its seats among the game's sources of keys; waits for the server on the front end's
  // keyboard and clock, the game's own waits at the game's pace.
  void seatAt(Game& game, Keyboard& keyboard, Clock& clock);
  // Shows the codes and waits until the other king has come.
  void waitForGuest(Game& game);
  // Told of every key the game takes past its filters: F1, F2 and what their overlays read
  // stay on this machine.
  void keyTaken(const Key& key);
  // The war was decided on the board.
  void warOver(Game& game);
  // Told false when the war waits for a server that is gone (this machine tries again every
  // two seconds), and true once it is back: for a page to say so beside the game's screen.
  void onServerReach(std::function<void(bool reachable)> told) { serverReach_ = std::move(told); }

  // KeySource: the keys of a turn played from the server, and the war's waits where this
  // machine only watches or catches up.
  void ask(const Question& question) override;
  std::optional<Key> nextKey() override;
  bool answering() const override { return warWaitAnswered_ || quiet(); }
  // A turn played from the server and the war caught up after coming back show nothing and
  // wait for nothing.
  void pause(PaceLayer& pace, double seconds) override;
  void hold(PaceLayer& pace, double seconds) override;
  std::optional<Key> pollKey(PaceLayer& pace) override;
  // The other king's turn is neither seen nor heard here, nor a war caught up.
  bool silencing() const override { return quiet(); }

  // WarTurns
  int firstToOrder() const override { return mySide_ == 0 ? 1 : mySide_; }
  std::optional<int> winnerOfGivingUp(Game& game) override;
  std::optional<int> winnerByOtherGivingUp() const override { return otherGaveUp_; }

 private:
  struct Turn {
    int seq = 0;
    online::TurnKind kind = online::TurnKind::Name;
    int round = 0;
    uint64_t checksum = 0;
    std::vector<Key> keys;
  };
  enum class Note { None, Waiting, Away, Offline };
  // The keys a king may type while he waits for the other: the help and the options, and
  // while the other is away, leaving and ending with a save.
  bool offersKey(const Game& game, const Key& key) const;
  void answerWhileWaiting(Game& game, const Key& key);
  [[noreturn]] void leaveWar(Game& game);
  // Waits a few seconds until the server has acknowledged every turn sent; false if it has not.
  bool serverKeepsWhatWasSent();
  void endWithSave(Game& game);
  // The other king ended the war with a save: this machine keeps it too, and ends.
  [[noreturn]] void otherEnded(Game& game);
  bool canEndWithSave(const Game& game) const;

  bool catchingUp() const { return mySide_ != 0 && !received_[index(mySide_)].empty(); }
  bool quiet() const { return feeding_ || catchingUp(); }
  static size_t index(int side) { return static_cast<size_t>(side - 1); }
  void beginTurn(Game& game, int side, online::TurnKind kind);
  void turnEnds(int side);
  bool answersWarWaits() const { return watching_ || catchingUp(); }
  Key answerWarWait(Game& game);
  Turn awaitTurn(Game& game, int side);
  // Waits for the server, showing why, until done() holds.
  void waitUntil(Game& game, int other, const std::function<bool()>& done);
  void handle(const online::Message& message);
  // Takes what the server sent, waiting up to `seconds` for the first message.
  void pump(double seconds);
  void reconnect();
  void sendTurn(const Turn& turn);
  void keepSeat(bool keep);
  // False, with why the server refused or did not answer.
  bool refused(std::string& error) const;
  [[noreturn]] void endWithError(Game& game, const std::string& germanText, const std::string& message);
  void showNote(Game& game, Note note);

  ServerAddress address_;
  SeatKeeping seats_;
  ConnectToServer connect_;
  std::unique_ptr<ServerConnection> link_;
  Game* game_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  Clock* clock_ = nullptr;
  bool watching_ = false;
  int mySide_ = 0;
  std::string token_;
  std::string invitation_;
  std::string watchCode_;
  WarSetup setup_;
  bool setupKnown_ = false;
  std::string serverError_;
  std::array<std::deque<Turn>, 2> received_;
  std::array<int, 2> known_{};  // the last turn known of each seat
  std::array<bool, 2> present_{};
  bool joined_ = false;  // the other king has been here
  std::vector<Turn> sent_;
  int acked_ = 0;
  bool resendPending_ = false;
  double secondsSinceAttempt_ = 0;
  std::deque<Key> feed_;
  bool feeding_ = false;
  bool warWaitAnswered_ = false;
  std::optional<Turn> capture_;
  std::map<int, uint64_t> checksums_;  // this machine's, by round
  std::optional<int> otherGaveUp_;
  bool left_ = false;  // the king left the war, to come back to it later
  Note shown_ = Note::None;
  std::function<void(bool)> serverReach_;
};

}  // namespace tarvos::remote
