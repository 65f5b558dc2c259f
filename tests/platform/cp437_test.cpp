// Texts of the program, written in UTF-8, as the code page 437 bytes the screens hold.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvos::testing {
namespace {

TEST(FromUtf8, GivesEachCharacterItsCodePage437Byte) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"", ""},
      {"- taste -", "- taste -"},
      {"Botschaft für den König :", "Botschaft f\x81r den K\x94nig :"},
      {"ü", "\x81"},
      {"äöüÄÖÜß", "\x84\x94\x81\x8E\x99\x9A\xE1"},
      {"┌──────────┐", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
      {"┼  um ", "\xC5  um "},
      {"Preis: 5 €", "Preis: 5 ?"},    // no such character in the code page
      {"ab\xC3", "ab?"},               // a character cut off at the end
      {"\xFF" "ab", "?ab"},            // no UTF-8 at all
      {"x\xE2\x94\x80y", "x\xC4y"},
  };
  for (const Case& c : cases) EXPECT_EQ(fromUtf8(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace tarvos::testing
