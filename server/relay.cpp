// relay.cpp: creating, joining and watching wars, and the order in which turns are relayed.
#include "relay.h"

#include <algorithm>
#include <utility>

namespace tarvos::server {

using online::Message;
using online::TurnKind;
using online::Type;

namespace {
constexpr std::string_view kHex = "0123456789abcdef";
size_t seatIndex(int side) { return static_cast<size_t>(side - 1); }
}  // namespace

Relay::Relay(Store& store, Limits limits, std::function<void(unsigned char*, size_t)> randomBytes,
             std::function<int64_t()> now)
    : store_(store), limits_(limits), randomBytes_(std::move(randomBytes)), now_(std::move(now)) {}

bool Relay::open(ConnectionId connection, const std::string& address) {
  int& count = perAddress_[address];
  if (count >= limits_.connectionsPerAddress) {
    if (count == 0) perAddress_.erase(address);
    return false;
  }
  ++count;
  connections_[connection] = Connection{address, 0, 0, {}};
  return true;
}

void Relay::closed(ConnectionId id) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  const Connection connection = found->second;
  connections_.erase(found);
  if (--perAddress_[connection.address] <= 0) perAddress_.erase(connection.address);
  const auto war = wars_.find(connection.war);
  if (war == wars_.end()) return;
  if (connection.side == 0) {
    war->second.watchers.erase(id);
  } else if (war->second.seats[seatIndex(connection.side)].erase(id) > 0) {
    tellPresence(war->second, connection.side);
  }
  forgetIfIdle(connection.war);
}

void Relay::send(ConnectionId connection, const Message& message) {
  outgoing_.push_back(Outgoing{connection, online::encode(message), false});
}

void Relay::refuse(ConnectionId id, std::string_view why) {
  Message error;
  error.type = Type::Error;
  error.payload = why;
  outgoing_.push_back(Outgoing{id, online::encode(error), true});
  // Whatever it still sends is not heard: it changes nothing.
  closed(id);
}

void Relay::receive(ConnectionId id, std::string_view bytes) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = found->second;
  std::optional<Message> message = online::decode(bytes);
  if (!message) return refuse(id, "malformed message");
  const bool attached = connection.war != 0;
  switch (message->type) {
    case Type::Create:
      if (attached) return refuse(id, "out of turn");
      return create(id, connection, *message);
    case Type::Join: {
      if (attached) return refuse(id, "out of turn");
      std::optional<StoredWar> war = store_.warWith("invitation", message->code);
      if (!war || war->ended) return refuse(id, "no war waits under this invitation");
      const int guest = 3 - war->hostSide;
      if (!war->tokens[seatIndex(guest)].empty()) return refuse(id, "this war has its two kings");
      const std::string token = randomCode(kHex, online::kTokenLength);
      if (!store_.setToken(war->id, guest, token)) return refuse(id, "the server cannot store the war");
      war->tokens[seatIndex(guest)] = token;
      uncommitted_.insert(war->id);
      // A war in memory learns its guest too.
      if (War* inMemory = warOf(*war)) inMemory->stored.tokens[seatIndex(guest)] = token;
      return attach(id, connection, *war, guest);
    }
    case Type::Rejoin: {
      if (attached) return refuse(id, "out of turn");
      for (int side = 1; side <= 2; ++side) {
        std::optional<StoredWar> war = store_.warWith(side == 1 ? "red_token" : "blue_token", message->token);
        if (!war) continue;
        // The seat's earlier connection (a machine that lost its network) gives way.
        if (War* inMemory = warOf(*war)) {
          const std::set<ConnectionId> earlier = inMemory->seats[seatIndex(side)];
          for (const ConnectionId other : earlier) refuse(other, "the king came back on another connection");
        }
        return attach(id, connection, *war, side);
      }
      return refuse(id, "no seat has this token");
    }
    case Type::Watch: {
      if (attached) return refuse(id, "out of turn");
      std::optional<StoredWar> war = store_.warWith("watch_code", message->code);
      if (!war) return refuse(id, "no war has this watch code");
      return attach(id, connection, *war, 0);
    }
    case Type::Turn:
      if (!attached || connection.side == 0) return refuse(id, "out of turn");
      return turn(id, connection, *message);
    case Type::Over:
      if (!attached || connection.side == 0) return refuse(id, "out of turn");
      return over(id, connection);
    default:
      // The server's own messages are no requests.
      return refuse(id, "out of turn");
  }
}

std::string Relay::randomCode(std::string_view alphabet, size_t length) {
  std::string code;
  // Bytes above the largest multiple of the alphabet's size are drawn again: every sign
  // is equally likely.
  const unsigned limit = 256 - 256 % alphabet.size();
  while (code.size() < length) {
    unsigned char byte = 0;
    randomBytes_(&byte, 1);
    if (byte < limit) code += alphabet[byte % alphabet.size()];
  }
  return code;
}

void Relay::create(ConnectionId id, Connection& connection, Message& message) {
  if (store_.runningWarsOf(connection.address) >= limits_.runningWarsPerAddress) {
    return refuse(id, "too many running wars from this address");
  }
  StoredWar war;
  war.hostSide = message.side;
  war.seed = message.seed;
  war.delayBits = message.delayBits;
  war.world = std::move(message.payload);
  war.worldName = message.worldName;
  war.hostAddress = connection.address;
  war.lastActive = now_();
  // 32 hexadecimal signs drawn each from 4 bits: 128 bits.
  war.tokens[seatIndex(war.hostSide)] = randomCode(kHex, online::kTokenLength);
  // A code drawn twice (one chance in 2^60) is drawn again.
  for (int attempt = 0;; ++attempt) {
    war.invitation = randomCode(online::kCodeAlphabet, online::kCodeLength);
    war.watchCode = randomCode(online::kCodeAlphabet, online::kCodeLength);
    if (store_.addWar(war)) break;
    if (attempt == 3) return refuse(id, "the server cannot store the war");
  }
  uncommitted_.insert(war.id);
  attach(id, connection, war, war.hostSide);
}

Relay::War* Relay::warOf(const StoredWar& stored) {
  const auto found = wars_.find(stored.id);
  return found == wars_.end() ? nullptr : &found->second;
}

bool Relay::load(War& war, const std::vector<StoredTurn>& history) {
  for (const StoredTurn& turn : history) {
    if (turn.side != 1 && turn.side != 2) continue;
    SeatLog& log = war.logs[seatIndex(turn.side)];
    // The turns of a seat are numbered from 1 without a gap.
    if (static_cast<size_t>(turn.seq) != log.count + 1) return false;
    record(log, turn);
  }
  pump(war);
  return true;
}

void Relay::record(SeatLog& log, StoredTurn turn) {
  ++log.count;
  if (turn.kind == TurnKind::Orders) log.ordersRound = turn.round;
  if (turn.kind == TurnKind::GiveUp) log.gaveUp = true;
  log.last = turn.kind;
  log.kept.push_back(std::move(turn));
}

void Relay::attach(ConnectionId id, Connection& connection, const StoredWar& stored, int side) {
  // The whole war for this connection; the relay itself keeps only its latest turns.
  const std::vector<StoredTurn> history = store_.turnsOf(stored.id);
  War* war = warOf(stored);
  if (war == nullptr) {
    War loaded;
    loaded.stored = stored;
    // Frees the world's bytes, which a cleared string would keep.
    std::string().swap(loaded.stored.world);
    if (!load(loaded, history)) return refuse(id, "the server cannot read the war");
    war = &wars_.emplace(stored.id, std::move(loaded)).first->second;
  }
  std::array<size_t, 2> storedTurns{};
  for (const StoredTurn& turn : history) {
    if (turn.side == 1 || turn.side == 2) ++storedTurns[seatIndex(turn.side)];
  }
  for (int each = 1; each <= 2; ++each) {
    // Turns that the store does not give back would be missing from this king's war.
    if (storedTurns[seatIndex(each)] != war->logs[seatIndex(each)].count) {
      refuse(id, "the server cannot read the war");
      return forgetIfIdle(stored.id);
    }
  }
  connection.war = stored.id;
  connection.side = side;
  if (side != 0) {
    Message seat;
    seat.type = Type::Seat;
    seat.side = side;
    seat.token = war->stored.tokens[seatIndex(side)];
    seat.code = war->stored.invitation;
    seat.watchCode = war->stored.watchCode;
    send(id, seat);
  }
  Message world;
  world.type = Type::War;
  world.side = war->stored.hostSide;
  world.seed = war->stored.seed;
  world.delayBits = war->stored.delayBits;
  world.payload = stored.world;
  world.worldName = war->stored.worldName;
  send(id, world);
  for (int other = 1; other <= 2; ++other) {
    if (other == side || war->seats[seatIndex(other)].empty()) continue;
    Message present;
    present.type = Type::Present;
    present.side = other;
    present.present = true;
    send(id, present);
  }
  if (side == 0) {
    war->watchers.insert(id);
  } else {
    war->seats[seatIndex(side)].insert(id);
    tellPresence(*war, side);
  }
  for (int each = 1; each <= 2; ++each) {
    const size_t limit = visible(*war, connection, each);
    for (const StoredTurn& turn : history) {
      if (turn.side == each && static_cast<size_t>(turn.seq) <= limit) sendTurn(id, turn);
    }
    connection.sent[seatIndex(each)] = limit;
  }
  // A king who comes back learns how many of his turns are stored, and sends the rest again.
  if (side != 0) {
    Message ack;
    ack.type = Type::Ack;
    ack.seq = static_cast<int>(war->logs[seatIndex(side)].count);
    send(id, ack);
  }
}

void Relay::turn(ConnectionId id, Connection& connection, const Message& message) {
  War& war = wars_.at(connection.war);
  const int side = connection.side;
  SeatLog& mine = war.logs[seatIndex(side)];
  Message ack;
  ack.type = Type::Ack;
  ack.seq = message.seq;
  // A turn sent again after its acknowledgement was lost is acknowledged again.
  if (message.seq >= 1 && static_cast<size_t>(message.seq) <= mine.count) {
    std::optional<StoredTurn> read;
    const StoredTurn* stored = keptTurn(war, side, static_cast<size_t>(message.seq - 1));
    if (stored == nullptr) {
      read = store_.turnOf(war.stored.id, side, message.seq);
      if (!read) return refuse(id, "the server cannot read the war");
      stored = &*read;
    }
    if (stored->kind != message.kind || stored->round != message.round || stored->keys != message.payload) {
      return refuse(id, "out of turn");
    }
    return send(id, ack);
  }
  if (war.stored.ended) return refuse(id, "the war is over");
  if (static_cast<size_t>(message.seq) != mine.count + 1) return refuse(id, "out of turn");
  // One orders turn a round, rounds going up.
  if (message.kind == TurnKind::Orders && (message.round < 1 || message.round <= mine.ordersRound)) {
    return refuse(id, "out of turn");
  }
  StoredTurn stored{side, message.seq, message.kind, message.round, message.checksum, message.payload};
  if (!store_.addTurn(war.stored.id, stored, now_())) return refuse(id, "the server cannot store the turn");
  uncommitted_.insert(war.stored.id);
  record(mine, std::move(stored));
  if (online::endsTheWar(message.kind)) war.stored.ended = true;
  // The king has his own turn already.
  for (const ConnectionId seat : war.seats[seatIndex(side)]) connections_.at(seat).sent[seatIndex(side)] = mine.count;
  send(id, ack);
  pump(war);
}

void Relay::over(ConnectionId, Connection& connection) {
  War& war = wars_.at(connection.war);
  if (!war.stored.ended && store_.endWar(war.stored.id, now_())) {
    war.stored.ended = true;
    uncommitted_.insert(war.stored.id);
  }
}

const StoredTurn* Relay::keptTurn(const War& war, int side, size_t index) const {
  const SeatLog& log = war.logs[seatIndex(side)];
  if (index < log.first || index >= log.first + log.kept.size()) return nullptr;
  return &log.kept[index - log.first];
}

bool Relay::hasOrdersOf(const War& war, int side, int round) {
  const SeatLog& log = war.logs[seatIndex(side)];
  if (round > log.ordersRound) return false;
  // Orders rounds go up: once a kept orders turn is of this round or an earlier one, the
  // answer is among the kept turns.
  bool keptReachIt = false;
  for (const StoredTurn& turn : log.kept) {
    if (turn.kind != TurnKind::Orders || turn.round > round) continue;
    if (turn.round == round) return true;
    keptReachIt = true;
  }
  if (keptReachIt) return false;
  // Orders that every connection has had are no longer in memory, but in the store.
  return log.first > 0 && store_.hasOrders(war.stored.id, side, round);
}

bool Relay::releasable(const War& war, int side, const StoredTurn& turn) {
  if (turn.kind != TurnKind::Orders) return true;
  // A king who ended the war with a save after his orders of a round is done: his orders go
  // over with the end behind them, so that the other king learns of it before he types his
  // own in vain. No march follows.
  if (war.logs[seatIndex(side)].last == TurnKind::Ended) return true;
  return war.logs[seatIndex(3 - side)].gaveUp || hasOrdersOf(war, 3 - side, turn.round);
}

void Relay::release(War& war) {
  // The other king's orders of a round free a king's own, and the other way round.
  for (bool moved = true; moved;) {
    moved = false;
    for (int side = 1; side <= 2; ++side) {
      SeatLog& log = war.logs[seatIndex(side)];
      while (log.released < log.count && releasable(war, side, *keptTurn(war, side, log.released))) {
        ++log.released;
        moved = true;
      }
    }
  }
}

size_t Relay::visible(const War& war, const Connection& connection, int side) const {
  // A king gets back all of his own turns; the other's orders wait for his own.
  const SeatLog& log = war.logs[seatIndex(side)];
  return side == connection.side ? log.count : log.released;
}

void Relay::sendTurn(ConnectionId id, const StoredTurn& turn) {
  Message relayed;
  relayed.type = Type::Relayed;
  relayed.side = turn.side;
  relayed.seq = turn.seq;
  relayed.kind = turn.kind;
  relayed.round = turn.round;
  relayed.checksum = turn.checksum;
  relayed.payload = turn.keys;
  send(id, relayed);
}

void Relay::pumpConnection(War& war, ConnectionId id, Connection& connection) {
  for (int side = 1; side <= 2; ++side) {
    size_t& sent = connection.sent[seatIndex(side)];
    for (const size_t limit = visible(war, connection, side); sent < limit; ++sent) {
      sendTurn(id, *keptTurn(war, side, sent));
    }
  }
}

void Relay::pump(War& war) {
  release(war);
  std::array<size_t, 2> lowest = {war.logs[0].released, war.logs[1].released};
  auto pumpAll = [&](const std::set<ConnectionId>& ids) {
    for (const ConnectionId id : ids) {
      Connection& connection = connections_.at(id);
      pumpConnection(war, id, connection);
      for (size_t seat = 0; seat < 2; ++seat) lowest[seat] = std::min(lowest[seat], connection.sent[seat]);
    }
  };
  for (const auto& seat : war.seats) pumpAll(seat);
  pumpAll(war.watchers);
  // What every connection has had, and the other king and the watchers may have, is read
  // from the store when another connection needs it.
  for (size_t seat = 0; seat < 2; ++seat) {
    SeatLog& log = war.logs[seat];
    for (; log.first < lowest[seat]; ++log.first) log.kept.pop_front();
  }
}

size_t Relay::turnsInMemory() const {
  size_t turns = 0;
  for (const auto& [id, war] : wars_) turns += war.logs[0].kept.size() + war.logs[1].kept.size();
  return turns;
}

void Relay::tellPresence(War& war, int side) {
  Message present;
  present.type = Type::Present;
  present.side = side;
  present.present = !war.seats[seatIndex(side)].empty();
  for (const ConnectionId id : war.seats[seatIndex(3 - side)]) send(id, present);
  for (const ConnectionId id : war.watchers) send(id, present);
}

void Relay::forgetIfIdle(int64_t id) {
  const auto war = wars_.find(id);
  if (war == wars_.end()) return;
  if (war->second.seats[0].empty() && war->second.seats[1].empty() && war->second.watchers.empty()) wars_.erase(war);
}

std::vector<Outgoing> Relay::takeOutgoing() {
  commitChanges();
  return std::exchange(outgoing_, {});
}

void Relay::commitChanges() {
  if (!store_.commit()) abandonUncommitted();
  uncommitted_.clear();
}

void Relay::abandonUncommitted() {
  // Nothing of these wars may be acknowledged or relayed: their kings and watchers are sent
  // away, and the wars are read again from the store when they come back.
  std::set<ConnectionId> affected;
  for (const int64_t id : uncommitted_) {
    const auto war = wars_.find(id);
    if (war == wars_.end()) continue;
    for (const auto& seat : war->second.seats) affected.insert(seat.begin(), seat.end());
    affected.insert(war->second.watchers.begin(), war->second.watchers.end());
  }
  for (const auto& [id, connection] : connections_) {
    if (uncommitted_.count(connection.war) > 0) affected.insert(id);
  }
  std::erase_if(outgoing_, [&](const Outgoing& out) { return affected.count(out.connection) > 0; });
  for (const ConnectionId id : affected) refuse(id, "the server cannot store the turn");
  for (const int64_t id : uncommitted_) wars_.erase(id);
}

int Relay::expire() {
  // What waits to be answered is committed on its own, before the store removes anything.
  commitChanges();
  const int64_t now = now_();
  return store_.expire(now - limits_.idleSeconds, now - limits_.endedSeconds);
}

}  // namespace tarvos::server
