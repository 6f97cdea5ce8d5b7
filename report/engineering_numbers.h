// Numbers as an engineer writes them on a calculation sheet: held values to a
// few significant digits, and a factor with just as many digits as it takes
// to show on which side of its threshold it lies. No toolkit, no locale: the
// caller passes the decimal separator.
#pragma once

#include "checks/number_text.h"
#include "checks/significant_digits.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bolt::report {

// Held values on a steps table carry five significant digits, written to
// nearest by write_significant: 122.80799999999999 -> "122.81".
inline constexpr int kHeldValueDigits = 5;

// How a held factor stands to its threshold, on their exact values.
enum class Relation : std::uint8_t { Below, Equal, Above };

// "<", "=", ">".
std::string_view relation_sign(Relation relation);

struct FactorText {
    std::string digits;  // the factor as written beside its threshold
    Relation relation;   // of the held factor to the threshold, exactly
    int significant = 0; // how many significant digits `digits` has, zeros at the end included
};

// `value` to `digits` significant digits, to nearest, with the zeros at the
// end kept ("1.9800" at 5): as a factor beside its threshold is written.
std::string write_keeping_zeros(double value, int digits, DecimalSeparator separator);

// A held or substituted value to `digits` significant digits: where rounding
// leaves fewer than five, the zeros at the end are kept up to five ("3339.0"
// for 3339.03, never "3339"); a value that short but for a double's last
// bits is written as it is ("2", "0.7", "1331").
std::string write_held(double value, int digits, DecimalSeparator separator);

// How many significant digits a written number shows, zeros at the end
// included ("3339.0": 5, "0,070": 2).
int significant_digits_in(std::string_view number);

// The factor with the fewest significant digits, at least `least_digits` (5),
// whose written value stands to the threshold as the held one does; trailing
// zeros are kept, since they are the digits that tell. With the threshold 2:
// 2.6078495 -> "2.6078" (Above); with the exact decimal 1.7: 1.6999895 ->
// "1.69999" (Below), never "1.7000"; the double nearest 1.7 -> "1.69999999999999996"
// (Below). A factor equal to its threshold is written with `least_digits`, or
// with as many as the threshold's shortest text takes: "2.637039947384336".
// `threshold` is a decimal text with a full stop ("2", "2.5", "1.7").
FactorText write_factor_against(double factor, std::string_view threshold,
                                DecimalSeparator separator, int least_digits = kHeldValueDigits);

// The same against a threshold that is itself a held double (a typed
// required factor), compared on its exact value.
FactorText write_factor_against(double factor, double threshold, DecimalSeparator separator,
                                int least_digits = kHeldValueDigits);

// The shortest text with a full stop that reads back to `value`, for
// machine-readable copies of the figures ("122.80799999999999").
std::string exact_text(double value);

} // namespace bolt::report
