#include "margins/limit_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace bolt::margins {

namespace {

constexpr int kSignificantDigits = 4;

// A decimal number as mantissa × 10^exponent.
struct Decimal {
    bool negative = false;
    std::int64_t mantissa = 0; // ≥ 0
    int exponent = 0;
};

bool whole_numbers(Field field) {
    const std::string_view unit = input_field(field).unit_caption;
    return counts_bolts(field) || unit == "N" || unit == "rpm";
}

// `value` rounded to nearest: to 4 significant digits, or to a whole number.
Decimal nearest(double value, bool whole) {
    std::array<char, 64> digits{};
    Decimal decimal;
    decimal.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (whole && magnitude < 1e17) {
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                           std::chars_format::fixed, 0);
        std::from_chars(digits.data(), written.ptr, decimal.mantissa);
        return decimal;
    }
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    // "d.ddde±x"
    const std::string_view text(digits.data(),
                                static_cast<std::size_t>(written.ptr - digits.data()));
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.mantissa = decimal.mantissa * 10 + (c - '0');
        }
    }
    int exponent = 0;
    const std::string_view exponent_text = text.substr(e + 1);
    std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                    exponent_text.data() + exponent_text.size(), exponent);
    decimal.exponent = exponent - (kSignificantDigits - 1);
    return decimal;
}

std::string written(const Decimal& decimal, DecimalSeparator separator) {
    std::string digits = std::to_string(decimal.mantissa);
    std::string text = decimal.negative && decimal.mantissa != 0 ? "-" : "";
    const int length = static_cast<int>(digits.size());
    const int point = length + decimal.exponent; // digits before the separator
    if (decimal.mantissa != 0 && (point > 15 || point < -5)) {
        std::string fraction = digits.substr(1);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
        text += digits.front();
        if (!fraction.empty()) {
            text += separator.utf8();
            text += fraction;
        }
        return text + "e" + std::to_string(point - 1);
    }
    if (decimal.exponent >= 0) {
        return text + digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
    }
    if (point <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
    }
    const std::size_t whole = digits.size() - static_cast<std::size_t>(-decimal.exponent);
    std::string fraction = digits.substr(whole);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    text += digits.substr(0, whole);
    if (!fraction.empty()) {
        text += separator.utf8();
        text += fraction;
    }
    return text;
}

double read_back(const std::string& text, DecimalSeparator separator) {
    return read_number(text, separator).value;
}

} // namespace

std::string_view side_sign(SafeSide side) {
    return side == SafeSide::Below ? "≤" : "≥";
}

std::string shown_value(Field field, double value, DecimalSeparator separator) {
    return written(nearest(value, whole_numbers(field)), separator);
}

std::string shown_limit(Field field, const Limit& limit, DecimalSeparator separator) {
    Decimal decimal = nearest(limit.last_safe, whole_numbers(field));
    const auto on_safe_side = [&](const std::string& text) {
        const double typed = read_back(text, separator);
        return limit.safe_side == SafeSide::Below ? typed <= limit.last_safe
                                                  : typed >= limit.last_safe;
    };
    std::string text = written(decimal, separator);
    if (on_safe_side(text)) {
        return text;
    }
    // One unit in the last shown digit toward the safe side: below the limit
    // is toward minus infinity, above it toward plus infinity.
    const bool toward_larger_magnitude = (limit.safe_side == SafeSide::Above) != decimal.negative;
    decimal.mantissa += toward_larger_magnitude ? 1 : -1;
    if (decimal.mantissa < 0) {
        decimal.mantissa = -decimal.mantissa;
        decimal.negative = !decimal.negative;
    }
    return written(decimal, separator);
}

std::string shown_percent(double percent, DecimalSeparator separator) {
    if (std::isnan(percent)) {
        return {};
    }
    std::array<char, 64> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(percent),
                                   std::chars_format::fixed, 1);
    std::string text(digits.data(), end.ptr);
    // A margin that rounds to zero has no sign to show.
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
