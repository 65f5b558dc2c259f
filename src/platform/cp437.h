// cp437.h: the old PC character set, and its conversion to and from UTF-8 at the program's edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvos {

// The Unicode picture of a code page 437 byte. Codes 1 to 31 and 127 give their screen
// pictures (☺, ♥, ⌂, ...); code 0 gives a blank.
char32_t unicodeOf(uint8_t cp437);

// The code page 437 byte for a Unicode character, if the character set has one.
std::optional<uint8_t> cp437Of(char32_t unicode);

// A whole code page 437 text as UTF-8, for terminals, dumps and logs.
std::string toUtf8(std::string_view cp437);

// A UTF-8 text as code page 437; characters the set lacks become '?'.
std::string fromUtf8(std::string_view utf8);

// Appends one Unicode character to a UTF-8 string.
void appendUtf8(std::string& out, char32_t unicode);

// Decodes the UTF-8 sequence at text[pos]; advances pos. Malformed bytes give U+FFFD.
char32_t decodeUtf8(std::string_view text, size_t& pos);

// Source literals are written in UTF-8 and turned into code page 437 where they are used:
// "Wählen Sie Ihr Spiel : "_cp.
inline std::string operator""_cp(const char* text, size_t length) {
  return fromUtf8(std::string_view(text, length));
}

// Marks a German text that is translated later, where it is shown (a troop name, a file
// error), so that the catalog tools find it; the text itself is left as it is.
constexpr const char* N_(const char* german) { return german; }

}  // namespace tarvos
