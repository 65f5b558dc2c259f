// relay.cpp: creating, joining and watching wars, and the order in which turns are relayed.
#include "relay.h"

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

void Relay::attach(ConnectionId id, Connection& connection, const StoredWar& stored, int side) {
  War* war = warOf(stored);
  if (war == nullptr) {
    War loaded;
    loaded.stored = stored;
    for (StoredTurn& turn : store_.turnsOf(stored.id)) {
      if (turn.side == 1 || turn.side == 2) loaded.turns[seatIndex(turn.side)].push_back(std::move(turn));
    }
    war = &wars_.emplace(stored.id, std::move(loaded)).first->second;
  }
  connection.war = stored.id;
  connection.side = side;
  connection.sent = {0, 0};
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
  world.payload = war->stored.world;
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
  pumpConnection(*war, id, connection);
  // A king who comes back learns how many of his turns are stored, and sends the rest again.
  if (side != 0) {
    Message ack;
    ack.type = Type::Ack;
    ack.seq = static_cast<int>(war->turns[seatIndex(side)].size());
    send(id, ack);
  }
}

void Relay::turn(ConnectionId id, Connection& connection, const Message& message) {
  War& war = wars_.at(connection.war);
  const int side = connection.side;
  std::vector<StoredTurn>& mine = war.turns[seatIndex(side)];
  Message ack;
  ack.type = Type::Ack;
  ack.seq = message.seq;
  // A turn sent again after its acknowledgement was lost is acknowledged again.
  if (message.seq >= 1 && static_cast<size_t>(message.seq) <= mine.size()) {
    const StoredTurn& stored = mine[static_cast<size_t>(message.seq - 1)];
    if (stored.kind != message.kind || stored.round != message.round || stored.keys != message.payload) {
      return refuse(id, "out of turn");
    }
    return send(id, ack);
  }
  if (war.stored.ended) return refuse(id, "the war is over");
  if (message.seq != static_cast<int>(mine.size()) + 1) return refuse(id, "out of turn");
  if (message.kind == TurnKind::Orders) {
    // One orders turn a round, rounds going up.
    for (const StoredTurn& earlier : mine) {
      if (earlier.kind == TurnKind::Orders && earlier.round >= message.round) return refuse(id, "out of turn");
    }
    if (message.round < 1) return refuse(id, "out of turn");
  }
  StoredTurn stored{side, message.seq, message.kind, message.round, message.checksum, message.payload};
  if (!store_.addTurn(war.stored.id, stored, now_())) return refuse(id, "the server cannot store the turn");
  uncommitted_.insert(war.stored.id);
  mine.push_back(std::move(stored));
  if (online::endsTheWar(message.kind)) war.stored.ended = true;
  // The king has his own turn already.
  for (const ConnectionId seat : war.seats[seatIndex(side)]) connections_.at(seat).sent[seatIndex(side)] = mine.size();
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

bool Relay::releasable(const War& war, int side, size_t index) const {
  const std::vector<StoredTurn>& mine = war.turns[seatIndex(side)];
  const StoredTurn& turn = mine[index];
  if (turn.kind != TurnKind::Orders) return true;
  // A king who ended the war with a save after his orders of a round is done: his orders go
  // over with the end behind them, so that the other king learns of it before he types his
  // own in vain. No march follows.
  if (mine.back().kind == TurnKind::Ended) return true;
  for (const StoredTurn& other : war.turns[seatIndex(3 - side)]) {
    if ((other.kind == TurnKind::Orders && other.round == turn.round) || other.kind == TurnKind::GiveUp) return true;
  }
  return false;
}

void Relay::pumpConnection(War& war, ConnectionId id, Connection& connection) {
  for (int side = 1; side <= 2; ++side) {
    const std::vector<StoredTurn>& turns = war.turns[seatIndex(side)];
    size_t& sent = connection.sent[seatIndex(side)];
    while (sent < turns.size()) {
      // A king gets back all of his own turns; the other's orders wait for his own.
      if (side != connection.side && !releasable(war, side, sent)) break;
      const StoredTurn& turn = turns[sent];
      Message relayed;
      relayed.type = Type::Relayed;
      relayed.side = side;
      relayed.seq = turn.seq;
      relayed.kind = turn.kind;
      relayed.round = turn.round;
      relayed.checksum = turn.checksum;
      relayed.payload = turn.keys;
      send(id, relayed);
      ++sent;
    }
  }
}

void Relay::pump(War& war) {
  for (const auto& seat : war.seats) {
    for (const ConnectionId id : seat) pumpConnection(war, id, connections_.at(id));
  }
  for (const ConnectionId id : war.watchers) pumpConnection(war, id, connections_.at(id));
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
