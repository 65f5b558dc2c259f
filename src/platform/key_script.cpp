// key_script.cpp: reading and writing key scripts and recordings.
#include "platform/key_script.h"

#include <cstdint>

#include "platform/cp437.h"

namespace tarvos {

namespace {

// The function keys as an xterm sends them, with the old keyboard's scan codes.
struct FunctionKeyBytes {
  char scanCode;
  std::string_view bytes;
};
constexpr FunctionKeyBytes kFunctionKeys[] = {
    {'H', "\x1b[A"},  {'P', "\x1b[B"},  {'M', "\x1b[C"},  {'K', "\x1b[D"},  {';', "\x1bOP"},
    {'<', "\x1bOQ"},  {'=', "\x1bOR"},  {'>', "\x1bOS"},  {'?', "\x1b[15~"}, {'@', "\x1b[17~"},
    {'A', "\x1b[18~"}, {'B', "\x1b[19~"}, {'C', "\x1b[20~"}, {'D', "\x1b[21~"}, {'\x85', "\x1b[23~"},
    {'\x86', "\x1b[24~"}, {'G', "\x1b[H"},  {'O', "\x1b[F"},  {'I', "\x1b[5~"}, {'Q', "\x1b[6~"},
    {'R', "\x1b[2~"}, {'S', "\x1b[3~"}, {'\x0f', "\x1b[Z"},
};

// The line a recording starts with; the seed follows on it.
constexpr std::string_view kRecordingMark = "#tarvos-recording";

}  // namespace

std::vector<Key> parseKeyScript(std::string_view bytes) {
  std::vector<Key> keys;
  size_t pos = 0;
  if (bytes.starts_with(kRecordingMark)) {
    const size_t end = bytes.find('\n');
    pos = end == std::string_view::npos ? bytes.size() : end + 1;
  }
  while (pos < bytes.size()) {
    const char c = bytes[pos];
    const FunctionKeyBytes* function = nullptr;
    if (c == '\x1b') {
      for (const FunctionKeyBytes& entry : kFunctionKeys) {
        if (bytes.substr(pos).starts_with(entry.bytes)) function = &entry;
      }
    }
    if (c == '\r') {
      keys.push_back(keys::kEnter);
      pos += (pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
    } else if (c == '\n') {
      keys.push_back(keys::kEnter);
      ++pos;
    } else if (function) {
      keys.push_back(Key{'\0', function->scanCode});
      pos += function->bytes.size();
    } else if (c == '\x7f' || c == '\b') {
      keys.push_back(keys::kBackspace);
      ++pos;
    } else {
      const char32_t unicode = decodeUtf8(bytes, pos);
      const auto code = cp437Of(unicode);
      keys.push_back(Key(1, static_cast<char>(code ? *code : '?')));
    }
  }
  return keys;
}

std::string keyScriptOf(const Key& key) {
  if (key == keys::kEnter) return "\r\n";
  if (key == keys::kBackspace) return "\b";
  if (key.size() == 2) {
    for (const FunctionKeyBytes& entry : kFunctionKeys) {
      if (entry.scanCode == key[1]) return std::string(entry.bytes);
    }
    // A key the table does not know acts in the game as every other function key does.
    return std::string(kFunctionKeys[4].bytes);
  }
  if (key.size() != 1) return {};
  // A NUL (Ctrl+Space) has no glyph of its own: it stays the byte it was.
  if (key[0] == '\0') return std::string(1, '\0');
  // Every other key as its character: Esc as "←", so that no "[" after it can make it
  // read as a cursor key.
  std::string bytes;
  appendUtf8(bytes, unicodeOf(static_cast<uint8_t>(key[0])));
  return bytes;
}

std::optional<uint64_t> recordingSeed(std::string_view bytes) {
  const std::string prefix = std::string(kRecordingMark) + " --seed ";
  if (!bytes.starts_with(prefix)) return std::nullopt;
  uint64_t seed = 0;
  size_t pos = prefix.size();
  const size_t digitsStart = pos;
  for (; pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9'; ++pos) {
    const uint64_t digit = static_cast<uint64_t>(bytes[pos] - '0');
    if (seed > (UINT64_MAX - digit) / 10) return std::nullopt;
    seed = seed * 10 + digit;
  }
  if (pos == digitsStart) return std::nullopt;
  if (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n') return std::nullopt;
  return seed;
}

std::string recordingHeader(uint64_t seed) { return std::string(kRecordingMark) + " --seed " + std::to_string(seed) + "\n"; }

}  // namespace tarvos
