// An independent reading of field texts, to hold the program's reader against.
//
// Whether a text is a number is judged by an acceptor written here from the
// reading rules alone. The value of an accepted text is what the C library's
// extended reader makes of a normalised copy ("-12.5e3"), rounded to double:
// the rule that the digits are scaled at extended precision and then held as
// a double.
#pragma once

#include "checks/number_text.h"

#include <string>
#include <string_view>

namespace bolt::differential {

struct ReferenceReading {
    bool in_grammar = false;
    ReadStatus status = ReadStatus::NotANumber;
    double value = 0.0;
    // Digits from the first to the last non-zero one: up to 19 fit the
    // extended mantissa's decimal reach, and the value must then be exact.
    int significant_digits = 0;
    std::string normalised; // what the extended reader was given; empty outside the grammar
};

// `separator` is the decimal separator as UTF-8. Computes in round-to-nearest
// whatever the caller's rounding mode is, and puts that mode back.
ReferenceReading reference_read(std::string_view text, std::string_view separator);

} // namespace bolt::differential
