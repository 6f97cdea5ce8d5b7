// Numbers as an engineer writes them on a calculation sheet: held values to a
// few significant digits, and a factor with just as many digits as it takes
// to show on which side of its threshold it lies. No toolkit, no locale: the
// caller passes the decimal separator.
#pragma once

#include "checks/number_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bolt::report {

// Held values on a steps table carry five significant digits.
inline constexpr int kHeldValueDigits = 5;

// Writes `value` rounded to `digits` significant digits (1 to 40), halves away
// from zero, decided on the double's exact value:
//   122.80799999999999 -> "122.81", 3339.0346915617392 -> "3339", 4160 -> "4160",
//   1.326 -> "1.326", 123456 -> "123460", 0.000123456 -> "0.00012346".
// Trailing zeros after the separator are dropped ("3339.0" is written "3339").
// Magnitudes from 1e9 on and below 1e-5 are written with an exponent, as the
// number rules write large values: 1.2345678e12 -> "1.2346E12", 2e-7 -> "2E-7".
// A value that rounds to zero is "0", without a sign; infinities and NaN are
// "INF", "-INF" and "NAN".
std::string write_significant(double value, int digits, DecimalSeparator separator);

// How a held factor stands to its threshold, on their exact values.
enum class Relation : std::uint8_t { Below, Equal, Above };

// "<", "=", ">".
std::string_view relation_sign(Relation relation);

struct FactorText {
    std::string digits; // the factor as written beside its threshold
    Relation relation;  // of the held factor to the threshold, exactly
};

// The factor with the fewest significant digits, at least `least_digits` (5),
// whose written value stands to the threshold as the held one does; trailing
// zeros are kept, since they are the digits that tell. With the threshold 2:
// 2.6078495 -> "2.6078" (Above); with the exact decimal 1.7: 1.6999895 ->
// "1.69999" (Below), never "1.7000"; the double nearest 1.7 -> "1.69999999999999996"
// (Below). A factor equal to its threshold is written with `least_digits`.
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
