#include "report/engineering_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace bolt::report {
namespace {

// A decimal number as sign, significant digits (no leading or trailing zeros;
// none for zero) and the power of ten of the first digit: 122.5 is
// {false, "1225", 2}.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool zero() const { return digits.empty(); }
};

void drop_trailing_zeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.zero()) {
        number.negative = false;
        number.exponent = 0;
    }
}

// Every digit of a finite double: its binary fraction ends, so its decimal one does.
Decimal exact_decimal(double value) {
    // 767 significant digits are the most a double has.
    std::array<char, 800> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::abs(value), std::chars_format::scientific, 770);
    Decimal number;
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
    int exponent = 0;
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(),
                    exponent);
    number.exponent = exponent;
    drop_trailing_zeros(number);
    return number;
}

// A decimal text with a full stop and an optional sign: "2", "2.5", "-1.0".
Decimal parse_decimal(std::string_view text) {
    Decimal number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    int whole_digits = 0;
    bool after_point = false;
    int leading_fraction_zeros = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            after_point = true;
            continue;
        }
        if (number.digits.empty() && c == '0') {
            if (after_point) {
                ++leading_fraction_zeros;
            }
            continue;
        }
        number.digits += c;
        if (!after_point) {
            ++whole_digits;
        }
    }
    number.exponent = whole_digits > 0 ? whole_digits - 1 : -leading_fraction_zeros - 1;
    drop_trailing_zeros(number);
    return number;
}

// Rounds to `digits` significant digits, halves away from zero.
Decimal rounded(Decimal number, int digits) {
    const auto keep = static_cast<std::size_t>(digits);
    if (number.digits.size() <= keep) {
        return number;
    }
    const bool up = number.digits[keep] >= '5';
    number.digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && number.digits[i - 1] == '9') {
            number.digits[--i] = '0';
        }
        if (i == 0) {
            number.digits.insert(number.digits.begin(), '1');
            number.digits.pop_back();
            ++number.exponent;
        } else {
            ++number.digits[i - 1];
        }
    }
    drop_trailing_zeros(number);
    return number;
}

int compare_magnitudes(const Decimal& a, const Decimal& b) {
    if (a.zero() || b.zero()) {
        return (a.zero() ? 0 : 1) - (b.zero() ? 0 : 1);
    }
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    const int order = a.digits.compare(b.digits);
    return (order > 0) - (order < 0);
}

Relation relation_of(const Decimal& a, const Decimal& b) {
    int order = 0;
    if (a.negative != b.negative && !(a.zero() && b.zero())) {
        order = a.negative ? -1 : 1;
    } else {
        order = compare_magnitudes(a, b) * (a.negative ? -1 : 1);
    }
    return order < 0 ? Relation::Below : order > 0 ? Relation::Above : Relation::Equal;
}

// Plain digits between 1e-5 and 1e9; an exponent outside, as the number rules
// write large values ("1.5E20").
std::string written(const Decimal& number, std::size_t shown_digits, DecimalSeparator separator) {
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
    if (exponent >= 9 || exponent < -5) {
        out += digits.front();
        if (digits.size() > 1) {
            out += separator.utf8();
            out += digits.substr(1);
        }
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0) {
        out += "0";
        out += separator.utf8();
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

std::string non_finite(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

FactorText factor_against(double factor, const Decimal& threshold, DecimalSeparator separator,
                          int least_digits) {
    if (!std::isfinite(factor)) {
        return {non_finite(factor), factor < 0 ? Relation::Below : Relation::Above};
    }
    const Decimal exact = exact_decimal(factor);
    const Relation relation = relation_of(exact, threshold);
    int digits = std::max(least_digits, 1);
    if (relation != Relation::Equal) {
        while (static_cast<std::size_t>(digits) < exact.digits.size() &&
               relation_of(rounded(exact, digits), threshold) != relation) {
            ++digits;
        }
    }
    return {written(rounded(exact, digits), static_cast<std::size_t>(digits), separator), relation};
}

} // namespace

std::string write_significant(double value, int digits, DecimalSeparator separator) {
    if (!std::isfinite(value)) {
        return non_finite(value);
    }
    return written(rounded(exact_decimal(value), std::clamp(digits, 1, 40)), 0, separator);
}

std::string_view relation_sign(Relation relation) {
    switch (relation) {
    case Relation::Below:
        return "<";
    case Relation::Equal:
        return "=";
    case Relation::Above:
        return ">";
    }
    return "=";
}

FactorText write_factor_against(double factor, std::string_view threshold,
                                DecimalSeparator separator, int least_digits) {
    return factor_against(factor, parse_decimal(threshold), separator, least_digits);
}

FactorText write_factor_against(double factor, double threshold, DecimalSeparator separator,
                                int least_digits) {
    return factor_against(factor, exact_decimal(threshold), separator, least_digits);
}

std::string exact_text(double value) {
    return std::isfinite(value) ? write_shortest(value, DecimalSeparator{}) : non_finite(value);
}

} // namespace bolt::report
