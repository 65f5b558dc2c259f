// The grammar of the drawing and music strings: letters, numbers, signs and separators.
#include "screen/command_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvos::testing {
namespace {

// Reads the whole string as letters each followed by a number (signed or not), and writes
// what it read as "L=n" items, so that one table shows where every number ends.
std::string readAll(std::string_view text, bool withSign) {
  CommandReader reader(text);
  std::string out;
  while (!reader.atEnd()) {
    out += reader.letter();
    out += '=' + std::to_string(withSign ? reader.signedNumber(7) : reader.number(7)) + ' ';
  }
  return out;
}

TEST(CommandReader, LettersAndTheirNumbersAcrossBlanksAndSemicolons) {
  struct Case {
    const char* text;
    bool withSign;
    const char* read;
  };
  const Case cases[] = {
      {"u3 e1", false, "U=3 E=1 "},
      {"  ;u ;; 12;r", false, "U=12 R=7 "},       // separators anywhere; a missing number falls back
      {"a+15", false, "A=7 +=15 "},                // without a sign the sign is a letter of its own
      {"m-5 u- 4 d+", true, "M=-5 U=-4 D=7 "},     // a sign may stand apart from its digits
      {"l99999999999", true, "L=9999999 "},        // a long number stops growing at seven digits
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.text, c.withSign), c.read) << c.text;
}

TEST(CommandReader, MarksAreTakenOnlyWhereTheyStandAndCommasBetweenNumbers) {
  CommandReader reader("a #.. m 15 , 25 x");
  EXPECT_EQ(reader.letter(), 'A');
  EXPECT_FALSE(reader.take('#'));  // a blank before the mark: not a mark of this note
  EXPECT_EQ(reader.letter(), '#');
  EXPECT_TRUE(reader.take('.'));
  EXPECT_TRUE(reader.take('.'));
  EXPECT_FALSE(reader.take('.'));
  EXPECT_EQ(reader.letter(), 'M');
  EXPECT_FALSE(reader.signFollows());
  EXPECT_EQ(reader.number(0), 15);
  reader.comma();
  EXPECT_EQ(reader.number(0), 25);
  reader.comma();  // no comma: nothing taken
  EXPECT_EQ(reader.letter(), 'X');
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace tarvos::testing
