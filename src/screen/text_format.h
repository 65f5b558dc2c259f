// text_format.h: how numbers look on the screen and how typed text entries are understood.
#pragma once

#include <string>
#include <string_view>

namespace tarvos {

// A whole number as the screen prints it: a blank or minus sign before the digits and one
// blank after them (" 5 ", "-3 ").
std::string formatNumber(long value);

// A real as the screen prints it: up to 7 significant digits, no zero before the point,
// a blank or minus sign before and a blank after (" .5 ", " 7.25 ").
std::string formatReal(float value);

// A motivation in the form "##.#": 7 is " 7.0", 10 is "10.0".
std::string formatMotivation(float value);

// One text item of a typed line: leading blanks dropped; a text that begins with a double
// quote ends at the next one, any other ends before the first comma.
std::string parseTextItem(std::string_view line);

}  // namespace tarvos
