// text_format.cpp: number forms and text entry parsing.
#include "screen/text_format.h"

#include <cmath>
#include <cstdio>

namespace tarvos {

// Numbers become screen text with their sign or a blank in front, and typed lines are cut down to
// one text item. The functions keep no state and do not depend on each other.
std::string formatNumber(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string formatReal(float value) {
  char buffer[32];
  // The sign is added at the end, so only the magnitude is formatted here.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(value)));
  std::string text = buffer;
  const size_t exponent = text.find('E');
  // The exponent is split off so that trimming zeros cannot touch its digits.
  std::string mantissa = text.substr(0, exponent);
  std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  // 0.5 becomes ".5", while a plain "0" has no point and stays.
  if (mantissa.size() > 1 && mantissa[0] == '0' && mantissa[1] == '.') mantissa.erase(0, 1);
  return (value < 0 ? "-" : " ") + mantissa + tail + " ";
}

// Rounding comes before printing because printf may round an exact tie such as 7.25 to the even
// digit, 7.2.
std::string formatMotivation(float value) {
  // Rounded to one decimal, halves upwards on the decimal value shown (7.25 shows 7.3).
  const double tenths = std::floor(static_cast<double>(value) * 10.0 + 0.5);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%4.1f", tenths / 10.0);
  return buffer;
}

std::string parseTextItem(std::string_view line) {
  size_t pos = 0;
  while (pos < line.size() && line[pos] == ' ') ++pos;
  line.remove_prefix(pos);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    // Without a closing quote, find gives npos and the rest of the line is taken.
    return std::string(line.substr(0, line.find('"')));
  }
  return std::string(line.substr(0, line.find(',')));
}

}  // namespace tarvos
