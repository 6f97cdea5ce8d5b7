/*
 * Turns doubles into the report's decimal text and decides how a factor stands to its threshold.
 * Finite factors and their thresholds, given as text or as doubles, become DecimalDigits, so they
 * are compared digit by digit on exact values. Both write_factor_against overloads end in
 * factor_against, which adds digits until the rounded factor falls on the same side as the exact
 * one. Infinities and NaN have no digits to expand, so they leave early through write_significant.
 */
#include "report/engineering_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace bolt::report {
namespace {

// A decimal text with a full stop and an optional sign: "2", "2.5", "-1.0".
DecimalDigits parse_decimal(std::string_view text) {
    DecimalDigits number;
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
        // Zeros before the first other digit are not significant; those after the point still
        // count towards the exponent.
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
    // The exponent is the power of ten of the first significant digit: "12.5" has two whole digits
    // and gives 1, "0.05" skips one zero after the point and gives -2.
    number.exponent = whole_digits > 0 ? whole_digits - 1 : -leading_fraction_zeros - 1;
    // "2.0" and "2" must end as the same digits, since compare_magnitudes would rank "20" above
    // "2".
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    // A zero drops the sign and exponent gathered on the way, so "-0.0" equals "0".
    if (number.zero()) {
        number = {};
    }
    return number;
}

int compare_magnitudes(const DecimalDigits& a, const DecimalDigits& b) {
    if (a.zero() || b.zero()) {
        return (a.zero() ? 0 : 1) - (b.zero() ? 0 : 1);
    }
    if (a.exponent != b.exponent) {
        return a.exponent < b.exponent ? -1 : 1;
    }
    // With equal exponents the digits line up from the first, so text order is numeric order:
    // "169" comes before "17", and "17" before "1701".
    const int order = a.digits.compare(b.digits);
    return (order > 0) - (order < 0);
}

Relation relation_of(const DecimalDigits& a, const DecimalDigits& b) {
    int order = 0;
    if (a.negative != b.negative && !(a.zero() && b.zero())) {
        order = a.negative ? -1 : 1;
    } else {
        // Of two negative values, the one with the larger magnitude is the lower, so the order is
        // turned round.
        order = compare_magnitudes(a, b) * (a.negative ? -1 : 1);
    }
    return order < 0 ? Relation::Below : order > 0 ? Relation::Above : Relation::Equal;
}

// How many significant digits the shortest text that reads back as `value` has.
int shortest_significant_digits(double value) {
    std::array<char, 32> text;
    char* const begin = text.data();
    char* const end =
        std::to_chars(begin, begin + text.size(), value, std::chars_format::scientific).ptr;
    // Counting stops at the "e", or the exponent's digits would be taken for significant ones.
    char* const exponent = std::find(begin, end, 'e');
    return static_cast<int>(
        std::count_if(begin, exponent, [](char c) { return c >= '0' && c <= '9'; }));
}

FactorText factor_against(double factor, const DecimalDigits& threshold, DecimalSeparator separator,
                          int least_digits) {
    if (!std::isfinite(factor)) {
        return {write_significant(factor, least_digits, separator),
                factor < 0 ? Relation::Below : Relation::Above, least_digits};
    }
    const DecimalDigits exact = exact_digits(factor);
    const Relation relation = relation_of(exact, threshold);
    int digits = std::max(least_digits, 1);
    const auto to_nearest = [&](int kept) {
        return rounded_to_significant(exact, kept, Rounding::ToNearest);
    };
    if (relation != Relation::Equal) {
        // For 2.000004 against "2", five and six digits both round to 2 and read as Equal; seven
        // give 2.000004, which is Above like the exact value. The loop cannot run past the exact
        // digits, where rounding changes nothing more.
        while (static_cast<std::size_t>(digits) < exact.digits.size() &&
               relation_of(to_nearest(digits), threshold) != relation) {
            ++digits;
        }
    } else {
        // Equal to a threshold that takes more digits (a typed factor): as
        // many as it takes to write it, so that "=" stands between equals.
        digits = std::max(digits, shortest_significant_digits(factor));
    }
    // The zeros kept at the end are digits that tell the side.
    return {write_keeping_zeros(factor, digits, separator), relation, digits};
}

} // namespace

std::string write_keeping_zeros(double value, int digits, DecimalSeparator separator) {
    if (!std::isfinite(value)) {
        return write_significant(value, digits, separator);
    }
    Notation notation;
    notation.least_digits = static_cast<std::size_t>(std::max(digits, 1));
    return write_digits(rounded_to_significant(exact_digits(value), digits, Rounding::ToNearest),
                        separator, notation);
}

int significant_digits_in(std::string_view number) {
    int count = 0;
    for (const char c : number) {
        // A zero counts only once another digit has come before it; signs and separators are
        // passed over.
        count += (c >= '1' && c <= '9') || (c == '0' && count > 0) ? 1 : 0;
    }
    return count;
}

std::string write_held(double value, int digits, DecimalSeparator separator) {
    const auto significant = significant_digits_in;
    const std::string text = write_significant(value, digits, separator);
    // A value that is this short but for the last bits of a double
    // (27.5 × 2.2 × 44 ÷ 2 = 1331.0000000000002) is exact as written.
    constexpr int kDoubleNoiseFree = 15;
    // At five digits, 3339.03 is first written with fewer than five, yet its 15-digit text shows
    // six, so it was rounded and goes on to get its zero back. For 2.0 the 15-digit text is just
    // as short, so "2" stands.
    if (!std::isfinite(value) || significant(text) >= kHeldValueDigits ||
        significant(write_significant(value, kDoubleNoiseFree, separator)) <= digits) {
        return text;
    }
    // Rounded: never fewer digits than a held value is written with.
    return write_keeping_zeros(value, std::min(digits, kHeldValueDigits), separator);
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
    // The text is taken as an exact decimal, so "1.7" is exactly 17 tenths, a value no double
    // holds.
    return factor_against(factor, parse_decimal(threshold), separator, least_digits);
}

FactorText write_factor_against(double factor, double threshold, DecimalSeparator separator,
                                int least_digits) {
    // The double is expanded to its exact binary value, so a factor holding the double nearest 1.7
    // is Equal to a threshold of 1.7 here, but Below the text "1.7".
    return factor_against(factor, exact_digits(threshold), separator, least_digits);
}

std::string exact_text(double value) {
    return std::isfinite(value) ? write_shortest(value, DecimalSeparator{})
                                : write_significant(value, 1, DecimalSeparator{});
}

} // namespace bolt::report
