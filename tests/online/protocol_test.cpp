// protocol_test.cpp: the messages of an online war read back as written, and every
// malformed one is refused whole.
#include "online/protocol.h"

#include <gtest/gtest.h>

namespace tarvos::online {
namespace {

// Each test works on the bytes of a message: a header line of fields parted by single blanks, then
// whatever payload its type carries. Filled messages go through encode and decode and must come
// back unchanged, while byte strings written by hand must make decode return nothing at all. The
// last test checks the signs that the codes inside such messages are made of.
TEST(OnlineProtocol, EveryMessageReadsBackAsWritten) {
  Message create;
  create.type = Type::Create;
  create.side = 2;
  // The largest value of 64 bits; one more, 18446744073709551616, is among the refused cases
  // below.
  create.seed = 18446744073709551615ull;
  create.delayBits = 1050253722;
  create.worldName = "duell";
  create.payload = "1,2,3\r\n\"x\"\r\n";
  Message turn;
  turn.type = Type::Relayed;
  turn.side = 1;
  turn.seq = 12;
  turn.kind = TurnKind::Orders;
  turn.round = 4;
  turn.checksum = 0x0123456789abcdefull;
  // The length 8 is given because the text holds a zero byte; without it the string would end
  // after the n and the test would lose the bytes behind it.
  turn.payload = std::string(" 0000n\0H", 8);
  Message seat;
  seat.type = Type::Seat;
  seat.side = 1;
  seat.token = "0123456789abcdef0123456789abcdef";
  seat.code = "23456789abcd";
  seat.watchCode = "efghijkmnpqr";
  for (const Message& message : {create, turn, seat}) {
    const std::string bytes = encode(message);
    const std::optional<Message> read = decode(bytes);
    ASSERT_TRUE(read) << bytes;
    // Encoding again also covers fields without a check of their own below, such as round and
    // kind, as far as encode writes them.
    EXPECT_EQ(encode(*read), bytes);
    EXPECT_EQ(read->side, message.side);
    EXPECT_EQ(read->seed, message.seed);
    EXPECT_EQ(read->payload, message.payload);
    EXPECT_EQ(read->worldName, message.worldName);
    EXPECT_EQ(read->checksum, message.checksum);
    EXPECT_EQ(read->token, message.token);
  }
}

TEST(OnlineProtocol, MalformedMessagesAreRefused) {
  // 32 signs, so substr(1) below makes a token of 31, one too short.
  const std::string token = "0123456789abcdef0123456789abcdef";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no header line", "join 23456789abcd"},
      {"an unknown type", "hello\n"},
      {"a field too many", "join 23456789abcd x\n"},
      {"two blanks", "turn 1  name 0 0000000000000000\n"},
      {"a leading zero", "turn 01 name 0 0000000000000000\n"},
      {"an unknown kind", "turn 1 move 0 0000000000000000\n"},
      {"upper-case hexadecimal", "turn 1 name 0 000000000000000A\n"},
      {"a round too far", "turn 1 name 100001 0000000000000000\n"},
      {"a turn without a seat's number", "relayed 1 name 0 0000000000000000\n"},
      {"keys beyond the limit", "turn 1 orders 1 0000000000000000\n" + std::string(kMaxKeysBytes + 1, '0')},
      {"a code with a 0", "join 23456789abc0\n"},
      {"a code with an l", "watch 23456789abcl\n"},
      {"a code too short", "join 23456789abc\n"},
      {"a token too short", "rejoin " + token.substr(1) + "\n"},
      {"an upper-case token", "rejoin " + std::string(32, 'A') + "\n"},
      {"a side 3", "create 3 1 0\nduell\nworld"},
      {"a world without its name", "create 1 1 0\nworld"},
      {"a world name of 9 bytes", "create 1 1 0\nduellduel\nworld"},
      {"a world name without the world", "create 1 1 0\nduell\n"},
      {"a seed beyond 64 bits", "create 1 18446744073709551616 0\nduell\nworld"},
      {"a payload where none belongs", "join 23456789abcd\nx"},
      {"a presence other than 0 or 1", "present 1 2\n"},
      {"a control character in the header", "join\t23456789abcd\n"},
      {"an error text with a line end", "error\nout\nof turn"},
      {"a message beyond the limit", "error\n" + std::string(kMaxMessageBytes, 'x')},
      {"a header beyond the limit", "error" + std::string(kMaxHeaderBytes, ' ') + "\n"},
  };
  // The bytes may hold line ends or run very long, so a failure names the case by its description
  // instead.
  for (const auto& c : cases) EXPECT_FALSE(decode(c.bytes)) << c.what;
}

TEST(OnlineProtocol, CodesAreReadAloudEasily) {
  EXPECT_EQ(kCodeAlphabet.size(), 32u);  // 5 bits a sign: 12 signs are 60 bits
  // 0 and O, and 1, l and I, are easily mistaken for each other, so none of the five may be in the
  // alphabet.
  for (const char hard : std::string("0O1lI")) EXPECT_EQ(kCodeAlphabet.find(hard), std::string_view::npos) << hard;
  // With 5 bits a sign, 10 signs are the least that still give 50 bits.
  EXPECT_GE(kCodeLength, 10u);
  EXPECT_TRUE(isCode("23456789abcd"));
  // The same code in capitals is refused, not folded to small letters.
  EXPECT_FALSE(isCode("23456789ABCD"));
}

}  // namespace
}  // namespace tarvos::online
