// How numbers look on the screen and how typed entries are read.
#include <gtest/gtest.h>

#include "screen/line_input.h"
#include "screen/text_format.h"
#include "support/test_bed.h"

namespace tarvos::testing {
namespace {

TEST(TextFormat, PrintedNumbersCarryASignPlaceAndATrailingBlank) {
  EXPECT_EQ(formatNumber(5), " 5 ");
  EXPECT_EQ(formatNumber(-3), "-3 ");
  EXPECT_EQ(formatNumber(0), " 0 ");
  EXPECT_EQ(formatNumber(-11), "-11 ");
  EXPECT_EQ(formatReal(0.5f), " .5 ");
  EXPECT_EQ(formatReal(7.25f), " 7.25 ");
  EXPECT_EQ(formatReal(10.0f), " 10 ");
  EXPECT_EQ(formatReal(-0.25f), "-.25 ");
  EXPECT_EQ(formatReal(5.2f), " 5.2 ");
}

TEST(TextFormat, MotivationIsShownAsTwoPlacesPointAndOneDecimal) {
  EXPECT_EQ(formatMotivation(7.0f), " 7.0");
  EXPECT_EQ(formatMotivation(10.0f), "10.0");
  EXPECT_EQ(formatMotivation(7.26f), " 7.3");
  EXPECT_EQ(formatMotivation(0.0f), " 0.0");
  EXPECT_EQ(formatMotivation(10.15f), "10.1");  // the stored value is 10.1499996
  // Values exactly halfway between two tenths go up, not to the even neighbour.
  for (const auto& [value, shown] : {std::pair{7.25f, " 7.3"}, {0.25f, " 0.3"}, {9.75f, " 9.8"},
                                     {0.05f, " 0.1"}, {9.95f, " 9.9"}}) {  // 0.05 is stored above, 9.95 below
    EXPECT_EQ(formatMotivation(value), shown) << value;
  }
}

TEST(TextFormat, ATextItemEndsBeforeTheFirstCommaUnlessQuoted) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Arthur", "Arthur"},      {"Karl, der Große", "Karl"},  {"\"Karl, der\" Rest", "Karl, der"},
      {"\"offen", "offen"},         {"name  ", "name  "},         {"", ""},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(parseTextItem(line), expected) << line;
}

TEST(LineInput, EchoesTypedKeysHonoursBackspaceAndEndsTheLine) {
  TestBed bed("abc\x7f" "d\x1b[Ae\r");
  bed.screens.text.locate(15, 21);
  EXPECT_EQ(inputText(bed.game), "abde");  // the cursor key types nothing
  EXPECT_EQ(bed.textAt(15, 21, 7), "? abde ");
  EXPECT_EQ(bed.screens.text.cursorLine(), 16);
  EXPECT_EQ(bed.screens.text.cursorColumn(), 1);
}

// The old line input took 255 characters; further keys type nothing until one is taken back.
TEST(LineInput, TakesAtMost255Characters) {
  TestBed bed(std::string(300, 'a') + "\x7f" "bc\r");
  bed.screens.text.locate(1, 1);
  EXPECT_EQ(readWholeLine(bed.game), std::string(254, 'a') + "b");
  EXPECT_EQ(bed.frontend.keysLeft(), 0u);
  EXPECT_EQ(bed.textAt(4, 1, 16), std::string(14, 'a') + "b ");  // 3 full lines, then the rest
}

TEST(LineInput, NumbersAreReadFromTheTypedLine) {
  TestBed bed("2.5\r");
  EXPECT_DOUBLE_EQ(inputNumber(bed.game), 2.5);
}

}  // namespace
}  // namespace tarvos::testing
