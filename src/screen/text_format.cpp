// text_format.cpp: number forms and entry parsing.
#include "screen/text_format.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvos {

double roundHalfEven(double value) {
  // The default rounding mode is to nearest, ties to even.
  return std::nearbyint(value);
}

std::string formatNumber(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string formatReal(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(value)));
  std::string text = buffer;
  const size_t exponent = text.find('E');
  std::string mantissa = text.substr(0, exponent);
  std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa.size() > 1 && mantissa[0] == '0' && mantissa[1] == '.') mantissa.erase(0, 1);
  return (value < 0 ? "-" : " ") + mantissa + tail + " ";
}

std::string formatMotivation(float value) {
  // Rounded to one decimal, halves upwards on the decimal value shown (7.25 shows 7.3).
  const double tenths = std::floor(static_cast<double>(value) * 10.0 + 0.5);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4.1f", tenths / 10.0);
  return buffer;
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
    if (exponentDigits > 0) pos = exponentEnd;
  }
  std::string number(text.substr(start, pos - start));
  for (char& c : number) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  if (length) *length = pos;
  return std::strtod(number.c_str(), nullptr);
}

std::string parseTextItem(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  line.remove_prefix(pos);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

}  // namespace tarvos
