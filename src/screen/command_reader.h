// command_reader.h: the grammar that the drawing strings and the music strings share.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvos {

// Reads a command string of the old language: one-letter commands (either case), most
// followed by a decimal number, some by a sign or a mark; blanks and semicolons separate
// them. The drawing and the music interpreters give the letters their meaning.
class CommandReader {
 public:
  explicit CommandReader(std::string_view text) : text_(text) {}

  // Passes over blanks and semicolons; true when nothing else is left.
  bool atEnd();
  // The next command letter, in upper case; only when not at the end.
  char letter();
  // Takes the character if it stands right here.
  bool take(char wanted);
  // Whether a sign follows (after blanks).
  bool signFollows();
  // A number after blanks, or the fallback where no digit follows; from seven digits on a
  // number grows no further.
  int number(int fallback);
  // A number with an optional sign before it; a sign without digits gives the signed fallback.
  int signedNumber(int fallback);
  // Takes a comma between two numbers, if there is one.
  void comma();

 private:
  bool digitHere() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace tarvos
