// An independent writing of numbers, to hold the program's writer against.
//
// The C library gives the exact 18 significant digits of a double ("%.17e",
// nearest); this writer rounds them to the decimals asked for, halves away
// from zero, by decimal digit arithmetic, and lays the text out as the writing
// rules say: a separator only with decimals, no minus on a value that rounds to
// zero, and from 1e18 on the significant digits with "E" and the exponent.
#pragma once

#include <string>
#include <string_view>

namespace bolt::differential {

// `separator` is the decimal separator as UTF-8. Needs the C locale, which a
// process has until it calls setlocale; computes in round-to-nearest.
std::string reference_write(double value, int decimals, std::string_view separator);

} // namespace bolt::differential
