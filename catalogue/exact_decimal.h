// Exact decimal numbers for the bolt catalogue.
//
// A bolt table prints its values to three significant figures, and the
// catalogue's own rule rounds a product such as 125 mm² × 650 MPa = 81250 N,
// which lies exactly half-way, to even. Binary doubles cannot hold 92.1 or
// decide such a tie, so table values are kept as a whole significand and a
// power of ten, and all rounding is done on whole numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bolt::catalogue {

struct ExactDecimal {
    std::int64_t significand = 0;
    int exponent = 0; // the value is significand × 10^exponent

    // The nearest double: 921 × 10^-1 gives the double nearest 92.1.
    constexpr double value() const {
        double scale = 1.0;
        for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) {
            scale *= 10.0;
        }
        const auto whole = static_cast<double>(significand);
        return exponent < 0 ? whole / scale : whole * scale;
    }

    // Decimal places as the value was written: "58.0" has one, "115" none.
    constexpr int decimals() const { return exponent < 0 ? -exponent : 0; }

    // Equal values compare equal however they are written: 58.0 == 58.
    friend constexpr bool operator==(ExactDecimal a, ExactDecimal b) {
        a.normalise();
        b.normalise();
        return a.significand == b.significand && a.exponent == b.exponent;
    }

private:
    constexpr void normalise() {
        if (significand == 0) {
            exponent = 0;
            return;
        }
        while (significand % 10 == 0) {
            significand /= 10;
            ++exponent;
        }
    }
};

// Reads a plain decimal as the tables print it: digits with at most one full
// stop between digits, at most 15 digits, no sign, no blanks, no exponent.
// "5.03" -> 503 × 10^-2, "58.0" -> 580 × 10^-1, "130000" -> 130000 × 10^0;
// "", ".5", "5.", "1,5", "-1", "1e3" -> nothing.
constexpr std::optional<ExactDecimal> read_exact_decimal(std::string_view text) {
    ExactDecimal number;
    int digits = 0;
    bool after_point = false;
    bool digit_before_point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !after_point && digit_before_point && i + 1 < text.size()) {
            after_point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 15) {
            return std::nullopt;
        }
        number.significand = number.significand * 10 + (c - '0');
        digit_before_point = true;
        if (after_point) {
            --number.exponent;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return number;
}

// The exact product of a decimal and a whole number (mm² × MPa gives N).
constexpr ExactDecimal times(ExactDecimal a, std::int64_t whole) {
    return {a.significand * whole, a.exponent};
}

// Rounded here, not by checks/significant_digits.h: at compile time, and a tie to even.
//
// Rounds an exact value to three significant figures, a tie to even:
// 81250 -> 81200, 81350 -> 81400, 95450 -> 95400, 76443 -> 76400, 5.03 -> 5.03.
constexpr ExactDecimal to_three_figures(ExactDecimal exact) {
    std::int64_t significand = exact.significand;
    int exponent = exact.exponent;
    std::int64_t dropped = 0; // the digits dropped so far, as a fraction of `unit`
    std::int64_t unit = 1;
    while (significand >= 1000) {
        dropped += (significand % 10) * unit;
        unit *= 10;
        significand /= 10;
        ++exponent;
    }
    const std::int64_t twice = 2 * dropped;
    if (twice > unit || (twice == unit && significand % 2 == 1)) {
        ++significand;
    }
    if (significand == 1000) { // 999.5 went up a decade
        significand = 100;
        ++exponent;
    }
    return {significand, exponent};
}

// Rounds a computed length or area to three significant figures, to nearest:
// 92.0703 -> 92.1, 124.545 -> 125, 0.012345 -> 0.0123. `value` is positive.
constexpr ExactDecimal to_three_figures(double value) {
    int exponent = 0;
    while (value >= 1000.0) {
        value /= 10.0;
        ++exponent;
    }
    while (value < 100.0) {
        value *= 10.0;
        --exponent;
    }
    auto significand = static_cast<std::int64_t>(value + 0.5);
    if (significand == 1000) {
        significand = 100;
        ++exponent;
    }
    return {significand, exponent};
}

} // namespace bolt::catalogue
