// items.h: the item encoding of world and save files: texts in double quotes, whole
// numbers in plain digits, reals from their exact 32-bit value; items separated by commas,
// lines ended by CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "language/language.h"

namespace tarvos {

// A 32-bit real as the files write it: up to 16 significant digits, no zero before the
// point, no trailing zeros (7.3 is "7.300000190734863", 0.25 is ".25", 7 is "7").
std::string encodeReal(float value);

// A text item cannot carry a double quote: the reader would end the text there and shift
// every later item, so the file could never be read again. Quotes become apostrophes.
std::string withoutDoubleQuotes(std::string text);

class ItemWriter {
 public:
  // Writes the text quoted, with any double quote in it as an apostrophe.
  ItemWriter& text(std::string_view value);
  ItemWriter& integer(long value);
  ItemWriter& real(float value);
  // Ends the line with CR LF.
  ItemWriter& endLine();
  const std::string& data() const { return data_; }
  std::string take() { return std::move(data_); }

 private:
  void separate();
  std::string data_;
  bool lineStarted_ = false;
};

// Reads the items in order, however they are spread over the lines. Every read reports
// what went wrong instead of going on with nonsense: the file ended early, or a number
// does not fit where it goes.
class ItemReader {
 public:
  // The reasons for a failed read are worded in the given edition.
  explicit ItemReader(std::string_view data, Language language = {}) : data_(data), language_(language) {}

  std::optional<std::string> text();
  std::optional<double> number();
  // A number rounded to the nearest whole number, halves to even, within [low, high].
  std::optional<int16_t> integer(int low = INT16_MIN, int high = INT16_MAX);
  // A number held as a 32-bit real; it must be finite.
  std::optional<float> real();

  // What went wrong with the last failed read, in the game's words (code page 437).
  const std::string& error() const { return error_; }
  // Refuses the item last read, which was read well but cannot be used, for this reason
  // (code page 437); always false.
  bool refuse(const std::string& reason);
  // The edition the reasons are worded in.
  const Language& language() const { return language_; }
  // Number of the item last read, counted from 1.
  int itemNumber() const { return items_; }

 private:
  bool atEnd() const { return pos_ >= data_.size(); }
  void skipBlanks();
  void finishItem();
  std::optional<std::string_view> rawNumber();

  std::string_view data_;
  size_t pos_ = 0;
  int items_ = 0;
  std::string error_;
  Language language_;
};

}  // namespace tarvos
