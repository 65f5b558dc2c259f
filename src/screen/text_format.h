// text_format.h: how numbers look on the screen and how typed entries are understood.
#pragma once

#include <string>
#include <string_view>

namespace tarvos {

// Nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);

// A whole number as the screen prints it: a blank or minus sign before the digits and one
// blank after them (" 5 ", "-3 ").
std::string formatNumber(long value);

// A real as the screen prints it: up to 7 significant digits, no zero before the point,
// a blank or minus sign before and a blank after (" .5 ", " 7.25 ").
std::string formatReal(float value);

// A motivation in the form "##.#": 7 is " 7.0", 10 is "10.0".
std::string formatMotivation(float value);

// The number at the start of a text, as the old input read it: blanks skipped, an optional
// sign, digits, point and digits, and an exponent. Text that does not begin with a number
// reads as 0. Sets *length (if given) to the characters taken.
double parseNumber(std::string_view text, size_t* length = nullptr);

// One text item of a typed line: leading blanks dropped; a text that begins with a double
// quote ends at the next one, any other ends before the first comma.
std::string parseTextItem(std::string_view line);

}  // namespace tarvos
