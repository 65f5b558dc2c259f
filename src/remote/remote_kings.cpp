// remote_kings.cpp: the turns of both kings between the game, this machine's king and the
// server.
#include "remote/remote_kings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persist/save_game.h"
#include "platform/cp437.h"
#include "platform/program_end.h"
#include "screen/board.h"
#include "screen/key_wait.h"
#include "screen/overlays.h"

namespace tarvos::remote {

using online::Message;
using online::TurnKind;
using online::Type;

// Keeps the wars of two machines in step by exchanging each king's turns as the keys he typed. For
// the king at this machine beginTurn opens capture_, keyTaken fills it, and turnEnds numbers and
// sends it; for the other king, or when catching up, beginTurn waits for a received turn and
// nextKey feeds its keys to the game. pump brings in the server's messages, and handle sorts them
// into the state the waiting loops watch. connect comes first, then seatAt, before anything waits
// for a turn. Numbers per seat let turns be replayed and sent again after a break.
std::string keyBytes(const std::vector<Key>& keys) {
  std::string bytes;
  for (const Key& key : keys) {
    // A key of the old keyboard is one character, or a zero and a scan code.
    if (key.size() == 1 && key[0] != '\0') bytes += key;
    else if (key.size() == 2 && key[0] == '\0') bytes += key;
  }
  return bytes;
}

// Undoes keyBytes: a zero takes the next byte with it as one key, and other bytes stand alone. The
// bytes "j", 0, 72 give two keys, "j" and the pair 0, 72. A zero at the very end has no partner,
// so the whole text gives nothing.
std::optional<std::vector<Key>> keysOf(std::string_view bytes) {
  std::vector<Key> keys;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\0') {
      keys.emplace_back(1, bytes[i]);
      continue;
    }
    if (i + 1 == bytes.size()) return std::nullopt;
    keys.emplace_back(bytes.substr(i, 2));
    ++i;
  }
  return keys;
}

uint64_t warChecksum(const Game& game) {
  // FNV-1a, 64 bits.
  uint64_t hash = 0xcbf29ce484222325ull;
  auto add = [&hash](std::string_view bytes) {
    for (const char c : bytes) {
      // Without the cast a byte from 128 up is negative where char is signed, and widening it
      // would set the upper bits as well: machines with different char types would get different
      // sums.
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ull;
    }
  };
  add(saveAsItStands(game));
  // The comma keeps 1 and 23 apart from 12 and 3, which would otherwise add the same bytes.
  add(std::to_string(game.state.yearPhase) + "," + std::to_string(game.state.stepsThisRound));
  return hash;
}

std::vector<KeptSeat> parseKeptSeats(std::string_view text) {
  std::vector<KeptSeat> seats;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    KeptSeat seat;
    int host = 0;
    // Words are split at blanks and all five are needed; a line with fewer, or with no number
    // where one belongs, is passed over.
    if (!(words >> seat.server >> seat.invitation >> seat.side >> seat.token >> host)) continue;
    // A line that is not ours is skipped, never trusted.
    if (!online::isCode(seat.invitation) || !online::isToken(seat.token) || (seat.side != 1 && seat.side != 2)) continue;
    seat.host = host == 1;
    seats.push_back(seat);
  }
  return seats;
}

std::string keptSeatsText(const std::vector<KeptSeat>& seats) {
  std::string text;
  for (const KeptSeat& seat : seats) {
    text += seat.server + " " + seat.invitation + " " + std::to_string(seat.side) + " " + seat.token + " " +
            (seat.host ? "1" : "0") + "\n";
  }
  return text;
}

std::vector<KeptSeat> readKeptSeats(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  // A file that is not there leaves the text empty, which gives no seats and no error.
  text << file.rdbuf();
  return parseKeptSeats(text.str());
}

std::string writeKeptSeats(const std::string& path, const std::vector<KeptSeat>& seats) {
  const std::string text = keptSeatsText(seats);
  // The secrets are the players' alone; the file is replaced only when written whole.
  const std::string temporary = path + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write " + temporary;
  // A short write counts as a failure. fsync comes before the rename, so that the new name never
  // stands for bytes that are not yet on the disk; on failure the old file stays as it was.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return "cannot write " + path;
  }
  return "";
}

SeatKeeping keptSeatsInFile(std::string path) {
  return SeatKeeping{[path] { return readKeptSeats(path); },
                     [path](const std::vector<KeptSeat>& seats) { return writeKeptSeats(path, seats); }};
}

RemoteKings::RemoteKings(ServerAddress address, SeatKeeping seats, ConnectToServer connect)
    : address_(std::move(address)), seats_(std::move(seats)), connect_(std::move(connect)) {}

namespace {

Message request(Type type) {
  Message message;
  message.type = type;
  return message;
}

// The blink delay goes bit for bit (the browser's library has no std::bit_cast yet).
uint32_t bitsOf(float value) {
  uint32_t bits = 0;
  // Copying the bytes keeps the value exact where decimal text could round it: 0.5 travels as
  // 0x3F000000 and comes back as 0.5.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
float floatOf(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

// Tries the ways into a war in order: a kept seat is rejoined by its token; without a code an open
// link is enough, and create has still to follow; a code is tried as an invitation and then as a
// watch code. Except for the new war, true means that the setup is known.
bool RemoteKings::connect(std::string& error) {
  const std::string server = serverUrl(address_);
  std::optional<KeptSeat> kept;
  for (const KeptSeat& seat : seats_.read()) {
    if (seat.server != server) continue;
    // Without a code the seat wanted is one this machine hosted, with a code the one of that
    // invitation. The last match wins, and as keepSeat appends, that is the seat kept latest.
    if (address_.code.empty() ? seat.host : seat.invitation == address_.code) kept = seat;
  }
  // Sends the request and takes the server's answers until the war is known or refused.
  auto ask = [&](const std::string& path, const Message& message) {
    // An error left from the request before would end the loop below before its first pump.
    serverError_.clear();
    link_ = connect_(address_, path, 5.0, error);
    if (!link_) return false;
    link_->send(message);
    // At most 100 waits of 0.05 seconds, so about 5 seconds; a message ends its wait early.
    for (int tries = 0; tries < 100 && !setupKnown_ && serverError_.empty() && !link_->closed(); ++tries) pump(0.05);
    return true;
  };
  if (kept) {
    invitation_ = kept->invitation;
    token_ = kept->token;
    Message rejoin = request(Type::Rejoin);
    rejoin.token = kept->token;
    if (!ask(kept->invitation, rejoin)) return false;
    if (setupKnown_) return true;
    // A war the server no longer has (expired) is forgotten here too.
    if (serverError_.rfind("no seat has this token", 0) != 0) return refused(error);
    std::vector<KeptSeat> seats = seats_.read();
    std::erase_if(seats, [&](const KeptSeat& seat) { return seat.token == kept->token; });
    seats_.write(seats);
    invitation_.clear();
    token_.clear();
  }
  if (address_.code.empty()) {
    if (!link_ || link_->closed()) {
      link_ = connect_(address_, "", 5.0, error);
      if (!link_) return false;
    }
    return true;  // a new war, created once the host has chosen it
  }
  Message join = request(Type::Join);
  join.code = address_.code;
  if (!ask(address_.code, join)) return false;
  if (!setupKnown_ && serverError_.rfind("no war waits", 0) == 0) {
    // Not an invitation: perhaps a watch code.
    Message watch = request(Type::Watch);
    watch.code = address_.code;
    // Makes reconnect ask to watch again instead of rejoining with a token.
    watching_ = true;
    if (!ask(address_.code, watch)) return false;
  }
  return setupKnown_ || refused(error);
}

// Names the most telling cause first: the server's own words, then why the link closed, then its
// silence. Needs link_, which a completed ask leaves set.
bool RemoteKings::refused(std::string& error) const {
  error = !serverError_.empty() ? "the server says: " + serverError_
          : link_->closed()     ? link_->closeReason()
                                : "the server does not answer";
  return false;
}

bool RemoteKings::create(const WarSetup& setup, std::string& error) {
  Message create = request(Type::Create);
  create.side = setup.hostSide;
  create.seed = setup.seed;
  create.delayBits = bitsOf(setup.blinkDelay);
  create.worldName = setup.worldName;
  create.payload = setup.world;
  link_->send(create);
  for (int tries = 0; tries < 100 && !setupKnown_ && serverError_.empty() && !link_->closed(); ++tries) pump(0.05);
  // The loop ends when the war is known, so the seat must have been handled by then; a war without
  // a seat counts as a failure.
  if (setupKnown_ && mySide_ != 0) return true;
  error = !serverError_.empty() ? "the server says: " + serverError_ : "the server does not answer";
  return false;
}

// Only pointers are kept, so the game, keyboard and clock must live as long as the kings are used.
// From here on this object gives the game keys, hears the keys the game takes and is told of its
// turns.
void RemoteKings::seatAt(Game& game, Keyboard& keyboard, Clock& clock) {
  game_ = &game;
  keyboard_ = &keyboard;
  clock_ = &clock;
  game.keys.addSource(*this);
  game.keys.addGameTap([this](const Key& key) { keyTaken(key); });
  game.turns = this;
}

void RemoteKings::ask(const Question& question) {
  switch (question.kind) {
    case Question::Kind::KingName:
      beginTurn(*game_, question.side, TurnKind::Name);
      break;
    case Question::Kind::Orders:
      beginTurn(*game_, question.side, TurnKind::Orders);
      break;
    case Question::Kind::Spell:
      beginTurn(*game_, question.side, TurnKind::Spell);
      break;
    case Question::Kind::TurnEnds:
      turnEnds(question.side);
      break;
    case Question::Kind::WarWait:
      // Only noted here; nextKey makes the key when the game comes to read one.
      if (answersWarWaits()) warWaitAnswered_ = true;
      break;
    case Question::Kind::WarBegins:
    case Question::Kind::WarEnds:
      break;
  }
}

// Waits for the first message only, then takes whatever else has come without waiting, so one call
// leaves the inbox empty. Messages change members and do not act on the game; the callers look at
// the result.
void RemoteKings::pump(double seconds) {
  if (!link_) return;
  std::optional<Message> message = link_->receive(seconds);
  while (message) {
    handle(*message);
    message = link_->receive(0);
  }
}

void RemoteKings::handle(const Message& message) {
  switch (message.type) {
    case Type::Seat:
      mySide_ = message.side;
      token_ = message.token;
      invitation_ = message.code;
      watchCode_ = message.watchCode;
      // Comes last because keepSeat stores the side, token and invitation just taken.
      keepSeat(true);
      return;
    case Type::War:
      setup_.hostSide = message.side;
      setup_.seed = message.seed;
      setup_.blinkDelay = floatOf(message.delayBits);
      setup_.worldName = message.worldName;
      setup_.world = message.payload;
      setupKnown_ = true;
      return;
    case Type::Relayed: {
      const size_t seat = index(message.side);
      // Numbers run without gaps for each seat. With 3 known, a 3 is dropped as a repeat, a 4 is
      // taken, and a 5 is an error because a lost turn would send the two wars apart.
      if (message.seq <= known_[seat]) return;  // had already, before a reconnection
      const std::optional<std::vector<Key>> keys = keysOf(message.payload);
      if (message.seq != known_[seat] + 1 || !keys) {
        serverError_ = "a turn came out of order";
        return;
      }
      known_[seat] = message.seq;
      received_[seat].push_back(Turn{message.seq, message.kind, message.round, message.checksum, *keys});
      return;
    }
    case Type::Present:
      present_[index(message.side)] = message.present;
      // A later absence leaves joined_ true, so a guest who came and went still ends the host's
      // wait.
      if (message.present) joined_ = true;
      return;
    case Type::Ack:
      acked_ = std::max(acked_, message.seq);
      // The first acknowledgement after a rejoin says how far the server got. If it names 4 and
      // turns up to 6 were sent, 5 and 6 go out again, in their old order.
      if (resendPending_) {
        resendPending_ = false;
        for (const Turn& turn : sent_) {
          if (turn.seq > message.seq) sendTurn(turn);
        }
      }
      return;
    case Type::Error:
      serverError_ = message.payload.empty() ? "refused" : message.payload;
      return;
    default:
      serverError_ = "the server sent a request";
      return;
  }
}

void RemoteKings::sendTurn(const Turn& turn) {
  // Stored before the link is looked at, so that a turn given offline is there to be sent later. A
  // repeated turn is found by its number and not stored twice, which also keeps sent_ unchanged
  // under the loop in handle that resends from it.
  if (std::find_if(sent_.begin(), sent_.end(), [&](const Turn& t) { return t.seq == turn.seq; }) == sent_.end()) {
    sent_.push_back(turn);
  }
  if (!link_ || link_->closed()) return;  // sent again when the connection is back
  Message message = request(Type::Turn);
  message.seq = turn.seq;
  message.kind = turn.kind;
  message.round = turn.round;
  message.checksum = turn.checksum;
  message.payload = keyBytes(turn.keys);
  link_->send(message);
}

// Makes one try; a failure leaves link_ null, which waitUntil takes as offline and tries again.
// Turns are not resent here but at the acknowledgement, since only that tells which ones the
// server lacks.
void RemoteKings::reconnect() {
  std::string error;
  link_ = connect_(address_, watching_ ? address_.code : invitation_, 2.0, error);
  if (!link_) return;
  if (watching_) {
    Message watch = request(Type::Watch);
    watch.code = address_.code;
    link_->send(watch);
    return;
  }
  Message rejoin = request(Type::Rejoin);
  rejoin.token = token_;
  resendPending_ = true;
  link_->send(rejoin);
}

// Reads the store afresh so that the seats of other wars survive, drops the entry of this war, and
// adds it again only if it is to be kept. A second Seat message therefore leaves one entry, not
// two. Without a side there is no seat to store.
void RemoteKings::keepSeat(bool keep) {
  if (mySide_ == 0) return;
  const std::string server = serverUrl(address_);
  std::vector<KeptSeat> seats;
  for (const KeptSeat& seat : seats_.read()) {
    if (!(seat.server == server && seat.invitation == invitation_)) seats.push_back(seat);
  }
  if (keep) seats.push_back(KeptSeat{server, invitation_, mySide_, token_, address_.code.empty()});
  seats_.write(seats);
}

void RemoteKings::showNote(Game& game, Note note) {
  if (note == shown_) return;
  // Reports only a change in reaching the server: from Waiting to Away nothing is called, from
  // Away to Offline it gets false, and from Offline to None true.
  if ((shown_ == Note::Offline) != (note == Note::Offline) && serverReach_) serverReach_(note != Note::Offline);
  TextSurface& screen = game.out();
  // The note comes in the middle of what the game is printing, so the cursor and both colours are
  // kept here and put back at the end.
  const int line = screen.cursorLine();
  const int column = screen.cursorColumn();
  const int foreground = screen.foreground();
  const int background = screen.background();
  constexpr int kNoteLine = 25;
  constexpr int kKeysColumn = 37;
  if (shown_ != Note::None) {
    screen.setColour(kBlack, kBlack);
    // Up to the last column but one: a character there would scroll the screen.
    screen.printAt(kNoteLine, 2, std::string(kScreenColumns - 2, ' '));
  }
  shown_ = note;
  if (note != Note::None) {
    const char* text = note == Note::Waiting ? N_("Warten auf den anderen König ...")
                       : note == Note::Away  ? N_("Der andere König ist nicht da ...")
                                             : N_("Keine Verbindung zum Server ...");
    screen.setColour(kYellow, kBlack);
    screen.printAt(kNoteLine, 2, game.tr(text));
    if (note == Note::Offline) {
      screen.setColour(kLightGrey, kBlack);
      screen.printAt(kNoteLine, kKeysColumn, game.tr("neuer Versuch alle 2 Sekunden"));
    }
    // While he is away, this king need not wait for him.
    if (note == Note::Away && mySide_ != 0) {
      screen.setColour(kLightGrey, kBlack);
      screen.printAt(kNoteLine, kKeysColumn,
                     canEndWithSave(game) ? game.tr("v = verlassen  / s = speichern und beenden")
                                          : game.tr("v = verlassen"));
    }
  }
  screen.locate(line, column);
  screen.setColour(foreground, background);
}

void RemoteKings::waitUntil(Game& game, int other, const std::function<bool()>& done) {
  // done is asked before anything is drawn, so a turn that is already here shows no note. It is
  // asked again after each pump, because that is where the awaited state changes.
  for (double secondsOffline = 0; !done();) {
    pump(0);
    if (done()) break;
    if (!serverError_.empty()) {
      endWithError(game, N_("Der Server beendet den Krieg ."), "tarvos: the server says: " + serverError_);
    }
    const bool offline = !link_ || link_->closed();
    showNote(game, offline ? Note::Offline : present_[index(other)] ? Note::Waiting : Note::Away);
    if (offline) {
      // Tried again every two seconds for as long as the player waits.
      if (secondsOffline <= 0) {
        reconnect();
        secondsOffline = 2;
      }
      clock_->pause(0.1);
      secondsOffline -= 0.1;
    } else {
      pump(0.05);
      if (done()) break;
      clock_->pause(0.05);
    }
    const auto offered = [&](const Key& key) { return offersKey(game, key); };
    while (const std::optional<Key> key = keyboard_->pollOfferedKey(offered)) answerWhileWaiting(game, *key);
  }
  showNote(game, Note::None);
  // Keys the player typed while he waited were typed at nothing.
  while (keyboard_->pollKey()) {
  }
}

bool RemoteKings::canEndWithSave(const Game& game) const {
  // A war is saved as it stood at a save prompt: before the first there is none.
  return mySide_ != 0 && !game.warAtLastSavePrompt.empty();
}

bool RemoteKings::offersKey(const Game& game, const Key& key) const {
  if (key == kHelpKey || key == kOptionsKey) return true;
  // Leaving and ending are offered only while the other king is away, as the note says.
  if (shown_ != Note::Away || mySide_ == 0) return false;
  return key == "v" || (key == "s" && canEndWithSave(game));
}

void RemoteKings::answerWhileWaiting(Game& game, const Key& key) {
  if (key == kHelpKey) {
    const HelpTopicWhile waiting(game, HelpTopic::OtherKing);
    showHelp(game);
  } else if (key == kOptionsKey) {
    showOptions(game);
  } else if (key == "v") {
    leaveWar(game);
  } else if (key == "s") {
    endWithSave(game);
  }
}

void RemoteKings::leaveWar(Game& game) {
  showNote(game, Note::None);
  game.text().setColour(kYellow, kBlack);
  game.text().printAt(25, 2, game.tr("Der Krieg wartet : mit demselben Befehl geht es weiter ."));
  game.hold(2);
  // The orders he gave before he left are the server's before this machine goes; the seat
  // stays kept, and the server is told nothing more: the war waits for this king too.
  serverKeepsWhatWasSent();
  // warOver returns at once when this is set; otherwise it would tell the server that the war is
  // over and forget the seat the player is to come back to.
  left_ = true;
  throw ProgramEnd{exit_status::kNormal, "tarvos: you left the war; the same command brings you back to it"};
}

void RemoteKings::endWithSave(Game& game) {
  // Remembered before it is wiped, because showNote changes shown_ and offersKey goes by that.
  const Note note = shown_;
  showNote(game, Note::None);
  const std::optional<std::string> name = saveWarUnderAName(game, game.warAtLastSavePrompt);
  if (!name) {
    // Esc, or a file that could not be written: the king waits on, or tries again.
    clearMessageArea(game);
    showNote(game, note);
    return;
  }
  // The end is itself a turn with the next number of this seat, so it is stored, acknowledged and
  // resent like any other.
  Turn ended{++known_[index(mySide_)], TurnKind::Ended, game.state.roundNumber, 0, {}};
  sendTurn(ended);
  // The server keeps the end before this machine goes, so that the other king learns it.
  const bool told = serverKeepsWhatWasSent();
  game.text().setColour(kYellow, kBlack);
  game.text().printAt(22, 2, game.tr("Der Krieg ist in %s.sps gespeichert und beendet .", {*name}));
  game.hold(2);
  throw ProgramEnd{exit_status::kNormal,
                   "tarvos: the war is kept in " + *name + ".sps and ended" +
                       (told ? "" : "; the server could not be told, so the other king will not learn it")};
}

bool RemoteKings::serverKeepsWhatWasSent() {
  // Turns are stored in the order of their numbers, so the last one is the highest. With nothing
  // sent this is 0 and the answer is true at once; otherwise the loop waits at most 60 times 0.05
  // seconds, 3 in all.
  const int last = sent_.empty() ? 0 : sent_.back().seq;
  for (int tries = 0; tries < 60 && acked_ < last && serverError_.empty() && link_ && !link_->closed(); ++tries) {
    pump(0.05);
  }
  return acked_ >= last;
}

void RemoteKings::otherEnded(Game& game) {
  // Stops the replay first, so that no key of an unfinished turn is left to answer what follows.
  feeding_ = false;
  feed_.clear();
  if (game.screens().mode() == ScreenMode::Text) {
    clearMessageArea(game);
    game.text().setColour(kWhite, kBlack);
    game.text().printAt(22, 2, game.tr("Der andere König hat den Krieg gespeichert und beendet ."));
    game.hold(3);
  }
  keepSeat(false);
  if (mySide_ == 0) throw ProgramEnd{exit_status::kNormal, "tarvos: a king ended the war with a save"};
  // This machine keeps the war as it stood at the last save prompt, as for a war ended from
  // outside.
  throw ProgramEnd{exit_status::kNormal, "tarvos: the other king ended the war with a save", true};
}

RemoteKings::Turn RemoteKings::awaitTurn(Game& game, int side) {
  std::deque<Turn>& queue = received_[index(side)];
  // A king's note is about the other king; a watcher has no seat, so his is about the king whose
  // turn is awaited.
  waitUntil(game, mySide_ == 0 ? side : otherSide(mySide_), [&] { return !queue.empty(); });
  Turn turn = std::move(queue.front());
  queue.pop_front();
  if (turn.kind == TurnKind::Ended) otherEnded(game);
  return turn;
}

void RemoteKings::waitForGuest(Game& game) {
  const int guest = otherSide(mySide_);
  // The guest has not come yet rather than gone away.
  present_[index(guest)] = true;
  // A turn from the guest proves that he came, even if no word of his presence did.
  waitUntil(game, guest, [&] { return joined_ || known_[index(guest)] > 0; });
}

void RemoteKings::beginTurn(Game& game, int side, TurnKind kind) {
  const int round = kind == TurnKind::Name ? 0 : game.state.roundNumber;
  // Kept by round, because the other king's orders for the same round are compared with it later,
  // when the war here may already have moved on.
  if (kind == TurnKind::Orders && side == mySide_) checksums_[round] = warChecksum(game);
  // A king's own turn is typed only when nothing of his is left to replay; while catching up it
  // goes the same way as the other king's turns below.
  if (side == mySide_ && !catchingUp()) {
    // Back at the war after the other king ended it: this king learns it before he types.
    pump(0);
    const std::deque<Turn>& others = received_[index(otherSide(mySide_))];
    if (!others.empty() && others.back().kind == TurnKind::Ended) otherEnded(game);
    // The number stays 0 until turnEnds, so a turn that is broken off uses none up.
    capture_ = Turn{0, kind, round, kind == TurnKind::Orders ? checksums_[round] : 0, {}};
    return;
  }
  Turn turn = awaitTurn(game, side);
  // Handled before the comparison of kinds below, which would take giving up in place of orders
  // for two games gone apart.
  if (turn.kind == TurnKind::GiveUp && kind == TurnKind::Orders && side != mySide_) {
    otherGaveUp_ = otherSide(side);
    clearMessageArea(game);
    game.text().setColour(kWhite, kBlack);
    // A watcher is no king: he is told which of the two gave up.
    const char* text = mySide_ != 0   ? N_("Der andere König gibt auf !")
                       : side == kRed ? N_("Der rote König gibt auf !")
                                      : N_("Der blaue König gibt auf !");
    game.text().printAt(22, 2, game.tr(text));
    game.hold(3);
    // The text colour the giving king's machine is left with, so that both end alike.
    game.text().setColour(kDarkGrey, kBlack);
    return;
  }
  // Both machines must ask the same question in the same round; keys fed to another question would
  // be taken as answers to it.
  if (turn.kind != kind || turn.round != round) {
    endWithError(game, N_("Die beiden Spiele gehen verschiedene Wege ."),
                 "tarvos: the other machine plays another war: the war ends");
  }
  if (kind == TurnKind::Orders) {
    // The sum kept at this king's own orders is used if there is one for the round; otherwise, as
    // for a watcher, it is worked out from the war as it stands now.
    const auto mine = checksums_.find(round);
    const uint64_t expected = mine != checksums_.end() ? mine->second : warChecksum(game);
    if (turn.checksum != expected) {
      endWithError(game, "", "tarvos: the two machines' wars differ in round " + std::to_string(round) +
                                 ": the war ends");
    }
  }
  // The overlays' keys never leave a machine; where another machine sends them anyway, they
  // open nothing here.
  std::erase_if(turn.keys, [](const Key& key) { return key == kHelpKey || key == kOptionsKey; });
  feed_.assign(turn.keys.begin(), turn.keys.end());
  // Stays set after the last key is taken, so that nextKey can tell a turn that ran out from no
  // turn at all.
  feeding_ = true;
}

void RemoteKings::turnEnds(int side) {
  // Also called for turns that were fed, which have no capture_ and are not sent again. A captured
  // one gets its number here: after 4 known turns of this seat it becomes 5.
  if (capture_ && side == mySide_) {
    Turn turn = std::move(*capture_);
    capture_.reset();
    turn.seq = ++known_[index(mySide_)];
    sendTurn(turn);
  }
  // Keys beyond the answer were typed at nothing.
  feeding_ = false;
  feed_.clear();
}

void RemoteKings::keyTaken(const Key& key) {
  // Keys taken outside this king's own turn are not recorded, so they are not sent.
  if (capture_) capture_->keys.push_back(key);
}

Key RemoteKings::answerWarWait(Game& game) {
  if (!feed_.empty()) {
    Key key = feed_.front();
    feed_.pop_front();
    return key;
  }
  if (catchingUp()) {
    // Where this king gave up, he is asked the same again.
    const Turn& next = received_[index(mySide_)].front();
    if (next.kind == TurnKind::GiveUp && next.round == game.state.roundNumber) {
      feed_.push_back("j");
      return "%";
    }
    return " ";
  }
  // When there is nothing to catch up on, the wait keeps its second, so that the player can see
  // what is shown before the blank moves the game on.
  game.pause(1.0);
  return " ";
}

// Returns the winner, which is the other side, or nothing for a watcher. A give-up already waiting
// in this king's queue comes from the replay and is only taken out; sending it again would give
// one decision two numbers.
std::optional<int> RemoteKings::winnerOfGivingUp(Game&) {
  if (mySide_ == 0) return std::nullopt;
  std::deque<Turn>& mine = received_[index(mySide_)];
  if (!mine.empty() && mine.front().kind == TurnKind::GiveUp) {
    mine.pop_front();
  } else {
    Turn turn{++known_[index(mySide_)], TurnKind::GiveUp, 0, 0, {}};
    sendTurn(turn);
  }
  return otherSide(mySide_);
}

void RemoteKings::warOver(Game& game) {
  // A king who left means to return, so the server hears nothing and his seat stays in the store.
  if (left_) return;
  // Only a king with a live link reports the end. Without one the seat is still forgotten below,
  // so the war is not offered again at the next start.
  if (mySide_ != 0 && link_ && !link_->closed()) {
    Message over = request(Type::Over);
    over.round = game.state.roundNumber;
    link_->send(over);
    // The message is on its way before the program ends.
    pump(0.2);
  }
  keepSeat(false);
}

std::optional<Key> RemoteKings::pollKey(PaceLayer& pace) {
  // While quiet holds, the keyboard is not even looked at, and pause and hold below return at
  // once, so the game runs on without delay.
  if (quiet()) return std::nullopt;
  return pace.pollKey();
}

std::optional<Key> RemoteKings::nextKey() {
  // Cleared before answering, so that one wait gets one answer, and looked at before the feed,
  // because answerWarWait takes from the feed itself.
  if (warWaitAnswered_) {
    warWaitAnswered_ = false;
    return answerWarWait(*game_);
  }
  if (!feed_.empty()) {
    Key key = feed_.front();
    feed_.pop_front();
    return key;
  }
  // The turn is still being fed but its keys are used up: the game here asks for more than the
  // king typed on his machine, so the two games no longer agree.
  if (feeding_) {
    throw ProgramEnd{exit_status::kError, "tarvos: the other king's keys end before his answer: the war ends"};
  }
  return std::nullopt;
}

void RemoteKings::pause(PaceLayer& pace, double seconds) {
  if (!quiet()) pace.pause(seconds);
}

void RemoteKings::hold(PaceLayer& pace, double seconds) {
  if (!quiet()) pace.hold(seconds);
}

void RemoteKings::endWithError(Game& game, const std::string& germanText, const std::string& message) {
  // The replay is stopped before anything is shown, as in otherEnded. The message goes out with
  // ProgramEnd in any screen mode, the German text only in text mode.
  feeding_ = false;
  feed_.clear();
  if (game.screens().mode() == ScreenMode::Text) {
    clearMessageArea(game);
    game.text().setColour(kLightRed, kBlack);
    // An empty text stands for differing sums and is replaced by a sentence naming the round.
    const std::string text = germanText.empty()
                                 ? game.tr("Die beiden Spiele weichen in Runde %s voneinander ab .",
                                           {std::to_string(game.state.roundNumber)})
                                 : game.tr(germanText);
    game.text().printAt(22, 2, text);
    clock_->pause(3);
  }
  throw ProgramEnd{exit_status::kError, message};
}

}  // namespace tarvos::remote
