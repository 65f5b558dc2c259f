// number_reading.cpp: numbers read from typed lines and files, and their rounding.
#include "platform/number_reading.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tarvos {

// A number is first scanned by hand to find where it ends, and only the accepted characters go to
// strtod, so the syntax is decided here; rounding is independent of this and follows the current
// floating-point rounding mode.
double roundHalfEven(double value) {
  // The default rounding mode is to nearest, ties to even.
  return std::nearbyint(value);
}

double parseNumber(std::string_view text, size_t* length) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const size_t start = pos;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) ++pos;
  size_t digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos, ++digits;
  }
  // Digits on either side of the point count, so ".5" and "5." are numbers, while "-." takes
  // nothing, not even leading blanks.
  if (digits == 0) {
    if (length) *length = 0;
    return 0.0;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
    size_t exponentEnd = pos + 1;
    if (exponentEnd < text.size() && (text[exponentEnd] == '-' || text[exponentEnd] == '+')) ++exponentEnd;
    size_t exponentDigits = 0;
    while (exponentEnd < text.size() && text[exponentEnd] >= '0' && text[exponentEnd] <= '9' && exponentDigits < 6) {
      ++exponentEnd;
      ++exponentDigits;
    }
    // Without a digit the exponent mark stays unread: "12E+" gives 12 with length 2.
    if (exponentDigits > 0) pos = exponentEnd;
  }
  std::string number(text.substr(start, pos - start));
  for (char& c : number) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  if (length) *length = pos;
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace tarvos
