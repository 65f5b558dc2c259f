// protocol.cpp: writing and strictly reading the messages of an online war.
#include "online/protocol.h"

#include <array>
#include <charconv>

namespace tarvos::online {
namespace {

// Turns a Message into its wire form and back: a header line of words parted by single blanks, a
// line feed, then raw bytes. encode writes the fields as it finds them, while decode bounds the
// sizes, cuts and splits the header, looks up the type word and lets readFields check the rest.
// The two switches mirror each other, so a field added, moved or dropped in one must change in the
// other. Nothing is shared between calls but the constant tables.
struct TypeName {
  Type type;
  std::string_view word;
};
// Searched in both directions, so each word must be unique. The size must match the rows: a larger
// one would leave entries with an empty word, and an empty header would then name a type.
constexpr std::array<TypeName, 12> kTypes = {{
    {Type::Create, "create"},
    {Type::Join, "join"},
    {Type::Rejoin, "rejoin"},
    {Type::Watch, "watch"},
    {Type::Turn, "turn"},
    {Type::Over, "over"},
    {Type::Seat, "seat"},
    {Type::War, "war"},
    {Type::Relayed, "relayed"},
    {Type::Present, "present"},
    {Type::Ack, "ack"},
    {Type::Error, "error"},
}};

// Indexed by the value of TurnKind, so the order must be that of the enumerators: "spell" at index
// 2 is TurnKind::Spell.
constexpr std::array<std::string_view, 5> kKindWords = {"name", "orders", "spell", "giveup", "ended"};

std::string_view wordOf(Type type) {
  for (const TypeName& entry : kTypes) {
    if (entry.type == type) return entry.word;
  }
  return "error";
}

std::optional<Type> typeNamed(std::string_view word) {
  for (const TypeName& entry : kTypes) {
    if (entry.word == word) return entry.type;
  }
  return std::nullopt;
}

std::optional<TurnKind> kindNamed(std::string_view word) {
  for (size_t i = 0; i < kKindWords.size(); ++i) {
    if (kKindWords[i] == word) return static_cast<TurnKind>(i);
  }
  return std::nullopt;
}

// A decimal without sign, blanks or leading zeros, at most `limit`.
std::optional<uint64_t> decimal(std::string_view text, uint64_t limit) {
  // 20 digits are the length of the largest 64-bit number. "0" passes but "07" does not, so each
  // number has just one spelling.
  if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end must be compared too, or
  // "12x" would pass as 12. Twenty nines overflow and come back as an error.
  if (error != std::errc() || end != text.data() + text.size() || value > limit) return std::nullopt;
  return value;
}

// Both bounds must be zero or more: a negative one would turn into a huge number in the unsigned
// casts.
std::optional<int> whole(std::string_view text, int low, int high) {
  const auto value = decimal(text, static_cast<uint64_t>(high));
  if (!value || *value < static_cast<uint64_t>(low)) return std::nullopt;
  return static_cast<int>(*value);
}

// Exactly 16 lower-case hexadecimal digits.
std::optional<uint64_t> hex64(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Each digit moves the earlier ones up by four bits: 1 followed by f gives 1 * 16 + 15 = 31.
    value = value << 4 | static_cast<uint64_t>(digit);
  }
  return value;
}

std::string hexOf(uint64_t value) {
  std::string text(16, '0');
  // Filled from the last digit backwards: 31 puts f, then 1, at the end and leaves zeros before
  // them, which keeps the 16 digits hex64 insists on.
  for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
  return text;
}

// The words are views into the line, which must outlive them. There is at least one word, even for
// an empty line, and two blanks in a row give an empty word between them, which spoils the field
// count or the field's own check.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (;;) {
    const size_t blank = line.find(' ', start);
    words.push_back(line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

bool isSide(int side) { return side == 1 || side == 2; }

// The fields after the type word, checked into the message; false when any is wrong.
bool readFields(Message& m, const std::vector<std::string_view>& f) {
  // f[0] is the type word, hence the one more. This has to hold before any field is indexed.
  auto count = [&](size_t n) { return f.size() == n + 1; };
  switch (m.type) {
    case Type::Create:
    case Type::War: {
      if (!count(3)) return false;
      const auto side = whole(f[1], 1, 2);
      const auto seed = decimal(f[2], UINT64_MAX);
      const auto delay = decimal(f[3], UINT32_MAX);
      if (!side || !seed || !delay) return false;
      m.side = *side;
      m.seed = *seed;
      m.delayBits = static_cast<uint32_t>(*delay);
      const size_t nameEnd = m.payload.find('\n');
      // The payload "abc\nX" gives nameEnd 3, the name "abc" and the world "X". A world of no
      // bytes is refused.
      if (nameEnd == std::string::npos || nameEnd > kMaxWorldNameBytes || nameEnd + 1 == m.payload.size()) {
        return false;
      }
      m.worldName = m.payload.substr(0, nameEnd);
      m.payload.erase(0, nameEnd + 1);
      return true;
    }
    case Type::Join:
    case Type::Watch:
      if (!count(1) || !isCode(f[1])) return false;
      m.code = f[1];
      return m.payload.empty();
    case Type::Rejoin:
      if (!count(1) || !isToken(f[1])) return false;
      m.token = f[1];
      return m.payload.empty();
    case Type::Turn:
    case Type::Relayed: {
      // Relayed has the side in front, so its seq is f[2] where Turn's is f[1], and it has five
      // fields to Turn's four.
      const size_t first = m.type == Type::Relayed ? 2 : 1;
      if (!count(first + 3)) return false;
      if (m.type == Type::Relayed) {
        const auto side = whole(f[1], 1, 2);
        if (!side) return false;
        m.side = *side;
      }
      const auto seq = whole(f[first], 1, kMaxSeq);
      const auto kind = kindNamed(f[first + 1]);
      const auto round = whole(f[first + 2], 0, kMaxRound);
      const auto checksum = hex64(f[first + 3]);
      if (!seq || !kind || !round || !checksum) return false;
      m.seq = *seq;
      m.kind = *kind;
      m.round = *round;
      m.checksum = *checksum;
      return m.payload.size() <= kMaxKeysBytes;
    }
    case Type::Over: {
      const auto round = count(1) ? whole(f[1], 0, kMaxRound) : std::nullopt;
      if (!round) return false;
      m.round = *round;
      return m.payload.empty();
    }
    case Type::Seat: {
      if (!count(4)) return false;
      const auto side = whole(f[1], 1, 2);
      if (!side || !isToken(f[2]) || !isCode(f[3]) || !isCode(f[4])) return false;
      m.side = *side;
      m.token = f[2];
      m.code = f[3];
      m.watchCode = f[4];
      return m.payload.empty();
    }
    case Type::Present: {
      const auto side = count(2) ? whole(f[1], 1, 2) : std::nullopt;
      // A wrong count leaves side empty, and the test stops there before f[2] is touched.
      if (!side || (f[2] != "0" && f[2] != "1")) return false;
      m.side = *side;
      m.present = f[2] == "1";
      return m.payload.empty();
    }
    case Type::Ack: {
      // 0 for a king who comes back and has no turn stored yet.
      const auto seq = count(1) ? whole(f[1], 0, kMaxSeq) : std::nullopt;
      if (!seq) return false;
      m.seq = *seq;
      return m.payload.empty();
    }
    case Type::Error:
      if (!count(0) || m.payload.size() > 200) return false;
      // Only printable ASCII: the text is shown to the player as it is.
      for (const char c : m.payload) {
        // Where char is signed, bytes from 128 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c < ' ' || c > '~') return false;
      }
      return true;
  }
  return false;
}

}  // namespace

bool isCode(std::string_view text) {
  if (text.size() != kCodeLength) return false;
  for (const char c : text) {
    if (kCodeAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool isToken(std::string_view text) {
  if (text.size() != kTokenLength) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The kind must be one of the enumerators, since it is used as an index unchecked.
std::string_view turnKindWord(TurnKind kind) { return kKindWords[static_cast<size_t>(kind)]; }

std::string encode(const Message& m) {
  std::string line(wordOf(m.type));
  // The blank goes before the field, so the line never ends in one, which decode would read as an
  // extra empty field.
  auto add = [&line](std::string_view field) {
    line += ' ';
    line += field;
  };
  switch (m.type) {
    case Type::Create:
    case Type::War:
      add(std::to_string(m.side));
      add(std::to_string(m.seed));
      add(std::to_string(m.delayBits));
      break;
    case Type::Join:
    case Type::Watch:
      add(m.code);
      break;
    case Type::Rejoin:
      add(m.token);
      break;
    case Type::Relayed:
      add(std::to_string(m.side));
      [[fallthrough]];
    case Type::Turn:
      add(std::to_string(m.seq));
      add(turnKindWord(m.kind));
      add(std::to_string(m.round));
      add(hexOf(m.checksum));
      break;
    case Type::Over:
      add(std::to_string(m.round));
      break;
    case Type::Seat:
      add(std::to_string(m.side));
      add(m.token);
      add(m.code);
      add(m.watchCode);
      break;
    case Type::Present:
      add(std::to_string(m.side));
      add(m.present ? "1" : "0");
      break;
    case Type::Ack:
      add(std::to_string(m.seq));
      break;
    case Type::Error:
      break;
  }
  if (m.type == Type::Create || m.type == Type::War) return line + '\n' + m.worldName + '\n' + m.payload;
  // The line feed is written even when the payload is empty, because decode refuses a message
  // without one: an Ack of turn 5 is "ack 5\n".
  return line + '\n' + m.payload;
}

std::optional<Message> decode(std::string_view bytes) {
  if (bytes.size() > kMaxMessageBytes) return std::nullopt;
  const size_t end = bytes.find('\n');
  if (end == std::string_view::npos || end > kMaxHeaderBytes) return std::nullopt;
  const std::string_view line = bytes.substr(0, end);
  for (const char c : line) {
    if (c <= ' ' && c != ' ') return std::nullopt;
    if (c > '~') return std::nullopt;
  }
  const std::vector<std::string_view> fields = wordsOf(line);
  const auto type = typeNamed(fields[0]);
  if (!type) return std::nullopt;
  Message message;
  message.type = *type;
  // Must be set before readFields, which takes the world's name off its front and checks its size.
  message.payload = bytes.substr(end + 1);
  if (!readFields(message, fields)) return std::nullopt;
  // Types that carry no side leave it at 0.
  if (!isSide(message.side) && message.side != 0) return std::nullopt;
  return message;
}

}  // namespace tarvos::online
