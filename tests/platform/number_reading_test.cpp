// How numbers are read from text and rounded to whole ones.
#include <gtest/gtest.h>

#include <utility>

#include "platform/number_reading.h"

namespace tarvos::testing {
namespace {

TEST(NumberReading, RoundingGoesToTheEvenNeighbourAtHalves) {
  // The expected -0 is the integer 0, and -0.0 equals 0.0, so the sign of a zero result goes
  // unchecked.
  const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-0.5, -0}, {4.4, 4}, {0.6, 1}, {100.5, 100}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(roundHalfEven(value), expected) << value;
}

// Reading stops where the text no longer continues a number: "1e" has no exponent digits and gives
// 1, and "1.5,7" ends at the comma.
TEST(NumberReading, EntriesThatDoNotBeginWithANumberReadAsZero) {
  const std::pair<const char*, double> cases[] = {
      {"5", 5},     {"  2.5", 2.5}, {"-1", -1}, {"drei", 0}, {"", 0},   {".5", 0.5},
      {"4.4abc", 4.4}, {"1e2", 100}, {"+3", 3},  {"-", 0},    {"1e", 1}, {"1.5,7", 1.5},
  };
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(parseNumber(text), expected) << text;
}

}  // namespace
}  // namespace tarvos::testing
