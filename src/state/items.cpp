// items.cpp: writing and reading the items of world and save files.
#include "state/items.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/cp437.h"
#include "platform/number_reading.h"

namespace tarvos {

// Works on the absolute value and puts the sign back last. Whole values below 1e15 go through an
// integer; the rest are printed in exponent form and their digits laid out around the point by
// hand.
std::string encodeReal(float value) {
  // No value the game holds is infinite or undefined; should one ever come, a 0 keeps the
  // file readable.
  if (!std::isfinite(value)) return "0";
  const double exact = value;
  if (exact == std::floor(exact) && std::fabs(exact) < 1e15) {
    return std::to_string(static_cast<long long>(exact));
  }
  // The 16 significant digits as a plain decimal, never with an exponent.
  char buffer[64];
  // Gives one digit, the point, 15 digits, then the exponent: 7.3 becomes "7.300000190734863e+00".
  // So the first 17 characters are the mantissa with its point, and the exponent's sign stands at
  // index 18.
  std::snprintf(buffer, sizeof buffer, "%.15e", std::fabs(exact));
  std::string mantissa;
  for (char c : std::string_view(buffer).substr(0, 17)) {
    if (c != '.') mantissa += c;
  }
  const int exponent = std::atoi(buffer + 18);
  std::string digits;
  if (exponent < 0) {
    // 0.05 prints as 5.000000074505806e-02, so one zero goes between the point and the digits:
    // ".05000000074505806".
    digits = "." + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  } else if (exponent + 1 >= static_cast<int>(mantissa.size())) {
    digits = mantissa + std::string(static_cast<size_t>(exponent + 1 - static_cast<int>(mantissa.size())), '0');
  } else {
    digits = mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." + mantissa.substr(static_cast<size_t>(exponent + 1));
  }
  // Only zeros behind a point may go; cut from a whole number they would change its value.
  if (digits.find('.') != std::string::npos) {
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  return (value < 0 ? "-" : "") + digits;
}

std::string withoutDoubleQuotes(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return text;
}

// Puts the comma before an item rather than after it, so a line ends without one; endLine resets
// the flag for the next line's first item.
void ItemWriter::separate() {
  if (lineStarted_) data_ += ',';
  lineStarted_ = true;
}

ItemWriter& ItemWriter::text(std::string_view value) {
  separate();
  data_ += '"';
  data_ += withoutDoubleQuotes(std::string(value));
  data_ += '"';
  return *this;
}

ItemWriter& ItemWriter::integer(long value) {
  separate();
  data_ += std::to_string(value);
  return *this;
}

ItemWriter& ItemWriter::real(float value) {
  separate();
  data_ += encodeReal(value);
  return *this;
}

ItemWriter& ItemWriter::endLine() {
  data_ += "\r\n";
  lineStarted_ = false;
  return *this;
}

void ItemReader::skipBlanks() {
  while (!atEnd() && data_[pos_] == ' ') ++pos_;
}

// After an item: blanks, then one comma or one line end (a CR with the LFs after it).
void ItemReader::finishItem() {
  // At most one separator is taken, so "5,,7" holds an empty item between the two numbers. Where
  // no separator follows, as in "12 34", the position stays on the 3 and the next read starts
  // there.
  skipBlanks();
  if (atEnd()) return;
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (data_[pos_] == '\r') {
    ++pos_;
    while (!atEnd() && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
  }
}

// The message takes its number from items_, so this must be called before another item is read.
bool ItemReader::refuse(const std::string& reason) {
  error_ = language_.text("Eintrag %s: %s", {std::to_string(items_), reason});
  return false;
}

std::optional<std::string> ItemReader::text() {
  ++items_;
  skipBlanks();
  if (atEnd()) {
    error_ = language_.text("die Datei endet zu früh");
    return std::nullopt;
  }
  std::string value;
  if (data_[pos_] == '"') {
    // Commas and line ends inside the quotes belong to the text. Without a closing quote the text
    // takes the rest of the data, and the next read then reports the early end.
    const size_t end = data_.find('"', pos_ + 1);
    const size_t stop = end == std::string_view::npos ? data_.size() : end;
    value = std::string(data_.substr(pos_ + 1, stop - pos_ - 1));
    pos_ = end == std::string_view::npos ? data_.size() : end + 1;
  } else {
    size_t end = pos_;
    while (end < data_.size() && data_[end] != ',' && data_[end] != '\r' && data_[end] != '\n') ++end;
    value = std::string(data_.substr(pos_, end - pos_));
    pos_ = end;
  }
  finishItem();
  return value;
}

std::optional<std::string_view> ItemReader::rawNumber() {
  ++items_;
  skipBlanks();
  if (atEnd()) {
    error_ = language_.text("die Datei endet zu früh");
    return std::nullopt;
  }
  size_t end = pos_;
  while (end < data_.size() && data_[end] != ',' && data_[end] != ' ' && data_[end] != '\r' && data_[end] != '\n') ++end;
  const std::string_view raw = data_.substr(pos_, end - pos_);
  pos_ = end;
  finishItem();
  return raw;
}

std::optional<double> ItemReader::number() {
  const auto raw = rawNumber();
  if (!raw) return std::nullopt;
  const double value = parseNumber(*raw);
  if (!std::isfinite(value)) {
    error_ = language_.text("Eintrag %s: Zahl zu groß", {std::to_string(items_)});
    return std::nullopt;
  }
  return value;
}

namespace {

// Plain digits with an optional minus sign, as the writer puts them: read them directly.
std::optional<long> plainInteger(std::string_view raw) {
  size_t pos = raw.size() > 1 && raw[0] == '-' ? 1 : 0;
  // Nine digits at most, so the sum fits even a 32-bit long. No result is no error here: integer()
  // then hands the text to parseNumber.
  if (pos == raw.size() || raw.size() - pos > 9) return std::nullopt;
  long value = 0;
  for (; pos < raw.size(); ++pos) {
    if (raw[pos] < '0' || raw[pos] > '9') return std::nullopt;
    value = value * 10 + (raw[pos] - '0');
  }
  return raw[0] == '-' ? -value : value;
}

// A rounded value for a message, without the screen's blanks around it.
std::string wholeNumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

std::optional<int16_t> ItemReader::integer(int low, int high) {
  const auto raw = rawNumber();
  if (!raw) return std::nullopt;
  const auto plain = plainInteger(*raw);
  const double value = plain ? static_cast<double>(*plain) : parseNumber(*raw);
  if (!std::isfinite(value)) {
    error_ = language_.text("Eintrag %s: Zahl zu groß", {std::to_string(items_)});
    return std::nullopt;
  }
  // Rounding comes before the range check: with a limit of 255, 255.4 passes as 255, while 255.5
  // becomes 256 and is refused.
  const double rounded = roundHalfEven(value);
  if (rounded < low || rounded > high) {
    error_ = language_.text("Eintrag %s: der Wert %s liegt nicht zwischen %s und %s",
                            {std::to_string(items_), wholeNumberText(rounded), std::to_string(low), std::to_string(high)});
    return std::nullopt;
  }
  // The check above keeps this cast exact as long as low and high themselves lie within int16_t;
  // 40000 would otherwise wrap to -25536.
  return static_cast<int16_t>(rounded);
}

std::optional<float> ItemReader::real() {
  const auto value = number();
  if (!value) return std::nullopt;
  // 1e39 is finite as a double and passes number(), yet exceeds the largest float, about 3.4e38.
  if (std::fabs(*value) > std::numeric_limits<float>::max()) {
    error_ = language_.text("Eintrag %s: Zahl zu groß", {std::to_string(items_)});
    return std::nullopt;
  }
  return static_cast<float>(*value);
}

}  // namespace tarvos
