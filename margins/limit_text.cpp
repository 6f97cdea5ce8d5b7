#include "margins/limit_text.h"

#include "checks/significant_digits.h"

#include <array>
#include <charconv>
#include <cmath>

namespace bolt::margins {

namespace {

constexpr int kSignificantDigits = 4;

// Plain digits from 1e-6 to below 1e15, an exponent form with a small "e"
// outside, which the number rules read back as typed.
constexpr Notation kLimitNotation{15, -6, 'e', 0};

// A whole number of 17 digits or more is no easier to read than its first four.
constexpr double kLongestWholeNumber = 1e17;

bool whole_numbers(Field field) {
    const std::string_view unit = input_field(field).unit_caption;
    return counts_bolts(field) || unit == "N" || unit == "rpm";
}

// `value` at the field's precision: 4 significant digits, or whole units. A
// value below one unit keeps its digits: rounded to a whole unit it could
// become 0, which a check may not take (a rated speed of 0 divides by zero).
std::string shown(Field field, double value, Rounding rounding, DecimalSeparator separator) {
    const double magnitude = std::fabs(value);
    if (whole_numbers(field) && magnitude >= 1 && magnitude < kLongestWholeNumber) {
        return write_digits(rounded_to_place(exact_digits(value), 0, rounding), separator,
                            kLimitNotation);
    }
    return write_significant(value, kSignificantDigits, separator, rounding, kLimitNotation);
}

} // namespace

std::string_view side_sign(SafeSide side) {
    return side == SafeSide::Below ? "≤" : "≥";
}

std::string shown_value(Field field, double value, DecimalSeparator separator) {
    return shown(field, value, Rounding::ToNearest, separator);
}

std::string shown_limit(Field field, const Limit& limit, DecimalSeparator separator) {
    // The nearest text, when typing it gives a safe joint: the double nearest
    // 0.3 lies below 0.3, yet typing "0.3" gives that very double.
    const std::string nearest = shown(field, limit.last_safe, Rounding::ToNearest, separator);
    const double typed = read_number(nearest, separator).value;
    if (limit.safe_side == SafeSide::Below ? typed <= limit.last_safe : typed >= limit.last_safe) {
        return nearest;
    }
    // Otherwise the text on the safe side of the exact limit, which reads back
    // on that side too: below the limit is toward minus infinity, above it
    // toward plus infinity.
    return shown(field, limit.last_safe,
                 limit.safe_side == SafeSide::Below ? Rounding::Downward : Rounding::Upward,
                 separator);
}

std::string shown_percent(double percent, DecimalSeparator separator) {
    if (std::isnan(percent)) {
        return {};
    }
    std::array<char, 64> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(percent),
                                   std::chars_format::fixed, 1);
    std::string text(digits.data(), end.ptr);
    // A margin that rounds to zero shows no minus sign.
    const bool negative = percent < 0 && text != "0.0";
    text.replace(text.find('.'), 1, separator.utf8());
    return (negative ? "-" : "+") + text + "%";
}

std::string_view shown_unit(Field field, const CheckInputs& inputs) {
    // The firing pressure is in the unit its toggle shows.
    return field == Field::FiringPressure ? std::string_view(inputs.unit_caption())
                                          : input_field(field).unit_caption;
}

std::string limit_phrase(const InputMargin& margin, const CheckInputs& inputs,
                         DecimalSeparator separator) {
    std::string phrase(input_field(margin.field).caption);
    phrase += ' ';
    phrase += side_sign(margin.limit.safe_side);
    phrase += ' ';
    phrase += shown_limit(margin.field, margin.limit, separator);
    if (const std::string_view unit = shown_unit(margin.field, inputs); !unit.empty()) {
        phrase += ' ';
        phrase += unit;
    }
    if (const std::string percent = shown_percent(margin.limit.margin_percent, separator);
        !percent.empty()) {
        phrase += "（" + percent + "）";
    }
    return phrase;
}

} // namespace bolt::margins
