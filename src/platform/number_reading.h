// number_reading.h: how the old machine read a number from text and rounded it to a whole
// one; the files, the typed entries and the screen all read numbers this way.
#pragma once

#include <cstddef>
#include <string_view>

namespace tarvos {

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);

// The number at the start of a text, as the old input read it: blanks skipped, an optional
// sign, digits, point and digits, and an exponent. Text that does not begin with a number
// reads as 0. Sets *length (if given) to the characters taken.
double parseNumber(std::string_view text, size_t* length = nullptr);

}  // namespace tarvos
