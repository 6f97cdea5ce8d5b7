// Seeded random inputs for the differential tests: field texts in the spirit of
// the reading rules and just outside them, doubles over many magnitudes, and
// engines a designer might plausibly type in.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/number_text.h"
#include "tests/differential/check_model.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace bolt::differential {

using Random = std::mt19937_64;

// Separators a locale may give: the full stop, the comma, and three that take
// more than one byte in UTF-8 (the middle dot shares its first byte with the
// no-break space, which the texts also hold).
inline constexpr std::array<DecimalSeparator, 5> kSeparators = {
    DecimalSeparator{U'.'}, DecimalSeparator{U','}, DecimalSeparator{U'\u066B'},
    DecimalSeparator{U'\u00B7'}, DecimalSeparator{U'\u3002'}};

// A field text: mostly in the grammar (blanks, signs, up to 30 digits with now
// and then a few hundred, lone separators, bare exponent letters, exponents
// about the double range, about 500 and about the extended range, midpoints
// between doubles), otherwise with something hostile put in or taken out
// (tabs, thousands separators, hex, "inf", "nan", digits of other scripts,
// control characters, broken UTF-8).
std::string random_field_text(Random& random, std::string_view separator);

// A double from anywhere in the range: decimal-looking values over forty
// magnitudes, raw bit patterns, near and exact halves, the edges at 1e18 and
// zero, subnormals, infinities and NaN now and then.
double random_double(Random& random);

// The decimals of the three formats most of the time, otherwise any of 0..17.
int random_decimals(Random& random);

// `value` typed the way a designer might: "%.17g", a few digits, fixed point,
// an exponent, blanks around, a plus sign; with `separator` for the point.
std::string typed_text(Random& random, double value, std::string_view separator);

// A uniformly distributed value in [low, high).
double uniform(Random& random, double low, double high);

// Every field the check reads holds a plausible value of a reference-like
// engine as typed text; every other field stays empty, so that a check reading
// a field not its own ends in a fault. The pressure unit is either caption.
CheckInputs plausible_inputs(CheckKind kind, Random& random, std::string_view separator);

// Answers as a user might give them: mostly yes, and a required factor
// typed, cancelled or mistyped.
Answers random_answers(Random& random, std::string_view separator);

} // namespace bolt::differential
