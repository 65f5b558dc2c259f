// protocol.h: the messages between the game and the relay server of an online war. One
// WebSocket message is one of these: a header line of a type word and its fields, then raw
// bytes (a world file, a king's keys). Every message read is outside input: it is checked
// whole against its type's form and limits before anything acts on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvos::online {

// The largest message either side accepts: a world file of the editor is about 12 KB.
inline constexpr size_t kMaxMessageBytes = 65536;
// The keys of one turn: a sun year's orders with every army's letters typed again a few
// times still fit; the header line of any message is far shorter.
inline constexpr size_t kMaxKeysBytes = 4096;
inline constexpr size_t kMaxHeaderBytes = 160;

// Invitation and watch codes: letters and digits that are easy to read aloud (no 0, O, 1,
// l), 12 of 32 signs: 60 bits.
inline constexpr std::string_view kCodeAlphabet = "23456789abcdefghijkmnpqrstuvwxyz";
inline constexpr size_t kCodeLength = 12;
// A seat's secret: 128 bits in hexadecimal.
inline constexpr size_t kTokenLength = 32;
inline constexpr size_t kMaxWorldNameBytes = 8;

bool isCode(std::string_view text);
bool isToken(std::string_view text);

// What a king answers in one turn of his seat.
enum class TurnKind {
  Name,    // his name on the names screen
  Orders,  // all his orders of a round; shown to the other king only when both are in
  Spell,   // the magician's spell at the first step of the march
  GiveUp,  // he gives up at the save prompt: the other king wins
  Ended,   // he ended the war with a save while the other king was away: nobody wins
};
// A turn after which the war goes on no more.
inline bool endsTheWar(TurnKind kind) { return kind == TurnKind::GiveUp || kind == TurnKind::Ended; }
std::string_view turnKindWord(TurnKind kind);

enum class Type {
  // game -> server
  Create,  // side seed delayBits; payload: the world's name, a line feed, the world file
  Join,    // invitation code
  Rejoin,  // seat token
  Watch,   // watch code
  Turn,    // seq kind round checksum; payload: keys  (side is the sender's seat)
  Over,    // round: the war was decided on the board
  // server -> game
  Seat,     // side token invitation watch: the seat this connection types for
  War,      // hostSide seed delayBits; payload as Create's
  Relayed,  // side seq kind round checksum; payload: keys
  Present,  // side 0|1: the king of that side is connected or away
  Ack,      // seq: the turn is stored
  Error,    // payload: why the server closes the connection
};

struct Message {
  Type type = Type::Error;
  int side = 0;            // Create, Seat, War (the host's), Relayed, Present
  uint64_t seed = 0;       // Create, War
  uint32_t delayBits = 0;  // Create, War: the blink delay's 32-bit real, bit for bit
  std::string code;        // Join, Watch, Seat (invitation)
  std::string watchCode;   // Seat
  std::string token;       // Rejoin, Seat
  int seq = 0;             // Turn, Relayed, Ack: the seat's turns counted from 1
  TurnKind kind = TurnKind::Name;
  int round = 0;           // Turn, Relayed, Over
  uint64_t checksum = 0;   // Turn, Relayed: the war's state when the orders were begun
  bool present = false;    // Present
  std::string worldName;   // Create, War: the host's name of the world, at most 8 bytes
  std::string payload;     // the world file, the keys, the error text
};

// The message as it goes over the wire.
std::string encode(const Message& message);
// The message, or nothing when the bytes are not exactly one well-formed message.
std::optional<Message> decode(std::string_view bytes);

// The limits of a turn's fields, as both the server and the game check them.
inline constexpr int kMaxRound = 100000;
inline constexpr int kMaxSeq = 1000000;

}  // namespace tarvos::online
