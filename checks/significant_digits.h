// Writing a double to a number of significant digits, or to whole units, for
// people: held values on a calculation sheet, a margin's limit, a factor beside
// its threshold. The verdict lines' fixed-point formats are number_text.h's.
//
// Every rounding is decided on the double's exact value, never on a shorter
// decimal copy of it: the double held for 0.3 lies below 0.3, so rounded toward
// −∞ to 4 digits it is "0.2999"; 1.0625 is an exact half, so to nearest at 4
// digits it goes away from zero, "1.063".
// No toolkit, no locale: the caller passes the decimal separator.
#pragma once

#include "checks/number_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace bolt {

// Where a value between two written numbers goes.
enum class Rounding : std::uint8_t {
    ToNearest, // the nearer one, an exact half away from zero: 1.0625 -> "1.063" at 4 digits
    Upward,    // toward +∞: 3654.1 -> "3655" in whole units, -0.55921 -> "-0.5592" at 4 digits
    Downward,  // toward −∞: 3654.9 -> "3654" in whole units, -0.55921 -> "-0.5593" at 4 digits
};

// A finite decimal number as its sign, its significant digits (no leading or
// trailing zeros; none for zero) and the power of ten of its first digit:
// 122.5 is {false, "1225", 2}, 0.0032 is {false, "32", -3}, zero is {false, "", 0}.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool zero() const { return digits.empty(); }
};

// Every digit of a finite double (a binary fraction ends, so its decimal one
// does; a double has at most 767 significant digits). -0.0 is zero, without a
// sign. A non-finite value gives zero: callers write it with write_significant.
DecimalDigits exact_digits(double value);

// `number` rounded to `digits` significant digits (at least 1):
// {"1225", 2} to 3 digits, to nearest, is {"123", 2}; 9.99996 to 5 is {"1", 1}.
DecimalDigits rounded_to_significant(DecimalDigits number, int digits, Rounding rounding);

// `number` rounded so that its last digit stands for 10^`power`: 0 gives
// whole units, -2 hundredths. A value with no digit at that place or above
// becomes zero or one unit of it: in whole units 0.3 is 0 to nearest and
// downward, 1 upward; -0.3 is -1 downward; 0.5 is 1 to nearest.
DecimalDigits rounded_to_place(DecimalDigits number, int power, Rounding rounding);

// How a rounded number is laid out. Plain digits from 10^exponent_below up to
// below 10^exponent_from, an exponent form outside that range ("1.2346E12",
// "2E-7"), as the number rules write their large values; trailing zeros are
// written only up to `least_digits` significant digits, for a factor whose
// zeros are the digits that tell ("2.0000" at 5).
struct Notation {
    int exponent_from = 9;
    int exponent_below = -5;
    char exponent_letter = 'E';
    std::size_t least_digits = 0;
};

// The text of `number`: {"12346", 12} is "1.2346E12", {"1225", 2} is "122.5",
// {"32", -3} is "0.0032", {"4", 3} is "4000"; zero is "0" (with least_digits 5,
// "0.0000"). A minus sign precedes a negative number; `separator` separates
// whole from fractional digits and follows the first digit of an exponent form
// when more digits follow it.
std::string write_digits(const DecimalDigits& number, DecimalSeparator separator,
                         const Notation& notation = {});

// `value` rounded to `digits` significant digits (at least 1) and written:
//   122.80799999999999 -> "122.81" (5), 3339.0346915617392 -> "3339" (5: the
//   zero after the point says nothing), 123456 -> "123460" (5),
//   0.000123456 -> "0.00012346" (5), 1.2345678e12 -> "1.2346E12" (5),
//   2e-7 -> "2E-7", 1.0625 -> "1.063" (4, a half away from zero),
//   -1.0625 -> "-1.063" (4), upward "-1.062", downward "-1.063".
// A value that rounds to zero is "0", without a sign; infinities and NaN are
// "INF", "-INF" and "NAN", whatever the rounding.
std::string write_significant(double value, int digits, DecimalSeparator separator,
                              Rounding rounding = Rounding::ToNearest,
                              const Notation& notation = {});

} // namespace bolt
