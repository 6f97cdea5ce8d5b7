/*
 * Reads a field text in two stages that share nothing with the program's reader except the result
 * types. A character-by-character acceptor decides whether the text is a number and splits it into
 * Parts; from these come the count of significant digits and a normalised copy, which the extended
 * reader turns into status and value. A text the acceptor refuses never reaches that reader and
 * keeps the defaults of ReferenceReading.
 */
#include "tests/differential/reference_reading.h"

#include "tests/differential/rounding_mode.h"
#include "tests/extended_reference.h"

#include <cmath>

namespace bolt::differential {
namespace {

// Where the acceptor stands after the characters seen so far.
enum class Place {
    LeadingBlanks,
    AfterSign,
    WholeDigits,
    FractionDigits, // after the separator
    // A text may end here or at ExponentSign: "5e" and "5e+" are accepted and keep the exponent at
    // 0.
    ExponentLetter,
    ExponentSign,
    ExponentDigits,
    TrailingBlanks,
};

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Exponent digits are taken while the exponent is below this; one more is an error.
constexpr int kExponentDigitsStopAt = 500;

// Digits stay as text, so their number is unlimited and nothing is rounded before the extended
// reader sees them. The sign is held apart so that "-0" keeps its minus.
struct Parts {
    bool negative = false;
    std::string whole;
    std::string fraction;
    bool negative_exponent = false;
    int exponent = 0;
};

// The acceptor: true when `text` has the form of a number, with its parts.
bool accept(std::string_view text, std::string_view separator, Parts& parts) {
    Place place = Place::LeadingBlanks;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool mantissa_may_continue = place == Place::LeadingBlanks ||
                                           place == Place::AfterSign || place == Place::WholeDigits;
        const bool mantissa_seen = place != Place::LeadingBlanks && place != Place::AfterSign;
        if (mantissa_may_continue && is_digit(c)) {
            parts.whole += c;
            place = Place::WholeDigits;
        } else if (place == Place::FractionDigits && is_digit(c)) {
            parts.fraction += c;
        } else if (mantissa_may_continue && text.substr(i).starts_with(separator)) {
            place = Place::FractionDigits;
            i += separator.size();
            continue;
        } else if (place == Place::LeadingBlanks && (c == '+' || c == '-')) {
            parts.negative = c == '-';
            place = Place::AfterSign;
        } else if ((place == Place::WholeDigits || place == Place::FractionDigits) &&
                   (c == 'e' || c == 'E')) {
            place = Place::ExponentLetter;
        } else if (place == Place::ExponentLetter && (c == '+' || c == '-')) {
            parts.negative_exponent = c == '-';
            place = Place::ExponentSign;
        } else if ((place == Place::ExponentLetter || place == Place::ExponentSign ||
                    place == Place::ExponentDigits) &&
                   is_digit(c)) {
            // Tested before the digit is added, so the largest exponent is 4999: 499 still takes
            // one digit, while 500 takes none and "1e5000" is refused.
            if (parts.exponent >= kExponentDigitsStopAt) {
                return false;
            }
            parts.exponent = parts.exponent * 10 + (c - '0');
            // Blanks may lead or trail but not divide: "- 5" fails because no mantissa has been
            // seen, and "1 2" fails at the 2, since only blanks may follow a trailing blank.
            place = Place::ExponentDigits;
        } else if (c == ' ' && (place == Place::LeadingBlanks || mantissa_seen)) {
            place = place == Place::LeadingBlanks ? place : Place::TrailingBlanks;
        } else {
            return false;
        }
        ++i;
    }
    // Refuses an empty text, blanks alone and a lone sign. A lone separator passes, with both
    // digit strings empty, and reads as zero.
    return place != Place::LeadingBlanks && place != Place::AfterSign;
}

// The place of the separator has no effect: "0.00120" gives the digits 000120, of which 12 counts,
// so 2. Inner zeros do count, and a zero of any length gives 0.
int significant_digits(const Parts& parts) {
    const std::string digits = parts.whole + parts.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// Fills in whatever the text left out and writes a full stop for any separator: with a comma as
// separator, " -,5E+ " becomes "-0.5e0".
std::string normalised_copy(const Parts& parts) {
    std::string text = parts.negative ? "-" : "";
    text += parts.whole.empty() ? "0" : parts.whole;
    text += '.';
    text += parts.fraction.empty() ? "0" : parts.fraction;
    text += parts.negative_exponent ? "e-" : "e";
    text += std::to_string(parts.exponent);
    return text;
}

} // namespace

ReferenceReading reference_read(std::string_view text, std::string_view separator) {
    ReferenceReading reading;
    Parts parts;
    if (!accept(text, separator, parts)) {
        return reading;
    }
    // Kept apart from the status because an accepted text can still come back from the extended
    // reader as something other than a number.
    reading.in_grammar = true;
    reading.significant_digits = significant_digits(parts);
    reading.normalised = normalised_copy(parts);

    // Stays in force until the function returns, so it covers both the extended reading and the
    // rounding to double.
    const ScopedRoundingMode nearest(FE_TONEAREST);
    const ReadResult extended = extended_then_double(reading.normalised);
    reading.status = extended.status;
    reading.value = extended.value;
    return reading;
}

} // namespace bolt::differential
