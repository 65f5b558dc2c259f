// command_reader.cpp: letters, numbers, signs and blanks of the command strings.
#include "screen/command_reader.h"

namespace tarvos {

bool CommandReader::atEnd() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ';')) ++pos_;
  return pos_ >= text_.size();
}

char CommandReader::letter() {
  // The call is made for its side effect of passing over separators. The read below has no bounds
  // check, so something must be left.
  atEnd();
  char c = text_[pos_++];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return c;
}

bool CommandReader::take(char wanted) {
  if (pos_ < text_.size() && text_[pos_] == wanted) {
    ++pos_;
    return true;
  }
  return false;
}

bool CommandReader::signFollows() {
  atEnd();
  return pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-');
}

int CommandReader::number(int fallback) {
  atEnd();
  if (!digitHere()) return fallback;
  long value = 0;
  for (; digitHere(); ++pos_) {
    // The test comes before the multiplication, so value stops at 9999999 and fits an int. Later
    // digits are still passed over: "12345678" gives 1234567.
    if (value < 1000000) value = value * 10 + (text_[pos_] - '0');
  }
  return static_cast<int>(value);
}

int CommandReader::signedNumber(int fallback) {
  int sign = 1;
  // number() passes over blanks again, so "- 5" reads as -5.
  if (signFollows()) sign = text_[pos_++] == '-' ? -1 : 1;
  return sign * number(fallback);
}

void CommandReader::comma() {
  atEnd();
  take(',');
}

}  // namespace tarvos
