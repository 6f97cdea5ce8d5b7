/*
 * Turns a double into decimal text in three stages: its exact decimal expansion, a rounding done
 * on those digits as text, and a layout in plain or exponent form. No stage goes back to binary
 * arithmetic, so a rounding sees every digit of the value. The stages hand on a DecimalDigits
 * without zeros at either end and with no digits for zero, a form that the later stages rely on.
 */
#include "checks/significant_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

namespace bolt {
namespace {

void drop_trailing_zeros(DecimalDigits& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    // With no digit left, sign and exponent are cleared too, so -0.0 leaves no minus sign behind.
    if (number.zero()) {
        number.negative = false;
        number.exponent = 0;
    }
}

// Whether the rounded magnitude goes one unit up from the kept digits; `rest`
// is what is dropped, not empty and not all zeros.
bool away_from_zero(const DecimalDigits& number, std::string_view rest, bool below_half_unit,
                    Rounding rounding) {
    switch (rounding) {
    case Rounding::ToNearest:
        // The first dropped digit settles it, since a 5 there is already half a unit. 0.07 in
        // whole units starts with 7 yet is far below half, which is why below_half_unit overrules
        // the digit.
        return !below_half_unit && rest.front() >= '5';
    case Rounding::Upward:
        return !number.negative;
    case Rounding::Downward:
        return number.negative;
    }
    return false;
}

std::string non_finite(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

} // namespace

DecimalDigits exact_digits(double value) {
    DecimalDigits number;
    if (!std::isfinite(value)) {
        return number;
    }
    // 767 significant digits are the most a double has.
    std::array<char, 800> buffer{};
    // With 770 places after the first digit nothing is rounded off, only padded with zeros, and
    // the text still fits the buffer.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::abs(value), std::chars_format::scientific, 770);
    if (error != std::errc()) {
        return number;
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    number.negative = std::signbit(value);
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            number.digits += c;
        }
    }
    const std::string_view power = text.substr(e + 1);
    // from_chars takes a minus sign but no plus, so the plus of "e+02" is stepped over.
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    number.exponent);
    drop_trailing_zeros(number);
    return number;
}

DecimalDigits rounded_to_place(DecimalDigits number, int power, Rounding rounding) {
    if (number.zero()) {
        return number;
    }
    // How many digits stand at 10^power or above; none, or fewer, when the
    // whole number lies below that place.
    const long long keep = static_cast<long long>(number.exponent) - power + 1;
    if (keep >= static_cast<long long>(number.digits.size())) {
        return number; // exact at this place already
    }
    const std::string_view rest =
        keep > 0 ? std::string_view(number.digits).substr(static_cast<std::size_t>(keep))
                 : std::string_view(number.digits);
    // Below 10^(power - 1), the number is less than half a unit of 10^power.
    const bool up = away_from_zero(number, rest, keep < 0, rounding);
    if (keep <= 0) {
        if (!up) {
            return {};
        }
        return {number.negative, "1", power};
    }
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // The carry turns closing 9s into 0s and raises the digit before them: 12996 to 4 digits
        // keeps "1299", which becomes "1300" and is then stripped to "13".
        std::size_t i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        if (i == 0) { // 9.99996 went up a decade
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[i - 1];
        }
    }
    drop_trailing_zeros(number);
    return number;
}

DecimalDigits rounded_to_significant(DecimalDigits number, int digits, Rounding rounding) {
    // No double has more than 767 significant digits to keep.
    const int place = number.exponent - std::clamp(digits, 1, 800) + 1;
    return rounded_to_place(std::move(number), place, rounding);
}

std::string write_digits(const DecimalDigits& number, DecimalSeparator separator,
                         const Notation& notation) {
    const std::size_t shown_digits = notation.least_digits;
    if (number.zero()) {
        return shown_digits > 1
                   ? "0" + std::string(separator.utf8()) + std::string(shown_digits - 1, '0')
                   : "0";
    }
    std::string digits = number.digits;
    if (digits.size() < shown_digits) {
        digits.append(shown_digits - digits.size(), '0');
    }
    std::string out = number.negative ? "-" : "";
    const int exponent = number.exponent;
    // The exponent is the one after rounding: 999999999.6 to 9 digits goes up to 10^9 and is
    // written "1E9".
    if (exponent >= notation.exponent_from || exponent < notation.exponent_below) {
        out += digits.front();
        if (digits.size() > 1) {
            out += separator.utf8();
            out += digits.substr(1);
        }
        return out + notation.exponent_letter + std::to_string(exponent);
    }
    if (exponent < 0) {
        out += "0";
        out += separator.utf8();
        // The first digit of 0.0032 stands at 10^-3, so two zeros precede it.
        out += std::string(static_cast<std::size_t>(-exponent - 1), '0');
        return out + digits;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        return out + digits + std::string(whole - digits.size(), '0');
    }
    out += digits.substr(0, whole);
    out += separator.utf8();
    return out + digits.substr(whole);
}

std::string write_significant(double value, int digits, DecimalSeparator separator,
                              Rounding rounding, const Notation& notation) {
    // Has to come first, because exact_digits gives zero for these values and they would be
    // written "0".
    if (!std::isfinite(value)) {
        return non_finite(value);
    }
    return write_digits(rounded_to_significant(exact_digits(value), digits, rounding), separator,
                        notation);
}

} // namespace bolt
