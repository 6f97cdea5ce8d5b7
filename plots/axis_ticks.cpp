#include "plots/axis_ticks.h"

#include "checks/extended.h"
#include "checks/significant_digits.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace bolt::plots {

namespace {

// Whole numbers up to this are doubles exactly.
constexpr double kExactWholeNumbers = 9007199254740992.0; // 2^53

// A tick short of an end by this share of the interval still counts: the
// ends are often computed multiples themselves.
constexpr double kEndSlack = 1e-9;

// Plain digits over any range an axis spans ("1500000", "0.00005").
constexpr Notation kTickNotation{18, -18, 'e', 0};

// `units` times ten to `exponent` as its decimal: 15 units of 10^-1 are
// {"15", 0}, 1.5; trailing zeros of the units are digits it does not need.
DecimalDigits decimal_of(std::int64_t units, int exponent) {
    if (units == 0) {
        return {};
    }
    DecimalDigits number;
    number.negative = units < 0;
    number.digits = std::to_string(units < 0 ? -units : units);
    number.exponent = exponent + static_cast<int>(number.digits.size()) - 1;
    while (number.digits.back() == '0') {
        number.digits.pop_back();
    }
    return number;
}

// How fine and how large the ticks of a plot may be: the chart library lays
// out no finer axis, and whole numbers beyond are not all doubles.
constexpr int kFinestLabelExponent = -9;
constexpr int kLargestLabelExponent = 15;

// Doubles in the order of their values as whole numbers: the count of doubles
// from one to the other is the difference (-0 and +0 one apart).
std::int64_t ordered_bits(double value) {
    std::int64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

} // namespace

double nice_interval(double span, int ticks) {
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough) {
            return step * power;
        }
    }
    return 10 * power;
}

std::vector<AxisTick> round_ticks(double low, double high, double interval,
                                  DecimalSeparator separator) {
    std::vector<AxisTick> ticks;
    if (!std::isfinite(low) || !std::isfinite(high) || low > high || !std::isfinite(interval) ||
        !(interval > 0)) {
        return ticks;
    }
    // The interval as whole units of a power of ten (2 of 0.1, not
    // 0.20000000000000004), so that every tick is a whole count of units.
    const int exponent = static_cast<int>(std::floor(std::log10(interval)));
    const std::int64_t step = std::llround(interval / std::pow(10.0, exponent));
    const double unit_interval = static_cast<double>(step) * std::pow(10.0, exponent);
    const double first = std::ceil(low / unit_interval - kEndSlack);
    const double last = std::floor(high / unit_interval + kEndSlack);
    if (last - first + 1 > kMostTicks ||
        std::fmax(std::fabs(first), std::fabs(last)) * static_cast<double>(step) >
            kExactWholeNumbers) {
        return ticks;
    }
    for (auto count = static_cast<std::int64_t>(first); count <= static_cast<std::int64_t>(last);
         ++count) {
        // Written by the core, and read back by its number rules as the double
        // nearest the decimal.
        std::string label =
            write_digits(decimal_of(count * step, exponent), separator, kTickNotation);
        const double value = read_number(label, separator).value;
        ticks.push_back({value, std::move(label)});
    }
    return ticks;
}

std::optional<std::string> unplottable_range(double from, double to, DecimalSeparator separator) {
    const double low = std::fmin(from, to);
    const double high = std::fmax(from, to);
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return "its ends are not finite";
    }
    const Extended doubles =
        static_cast<Extended>(ordered_bits(high)) - static_cast<Extended>(ordered_bits(low));
    if (doubles < kFewestPlotDoubles) {
        return "it holds fewer than " + std::to_string(static_cast<int>(kFewestPlotDoubles)) +
               " distinct values";
    }
    const double interval = nice_interval(high - low, kTicksWithinRange);
    const double magnitude = std::fmax(std::fabs(low), std::fabs(high));
    if (!(interval >= std::pow(10.0, kFinestLabelExponent)) ||
        !(magnitude < std::pow(10.0, kLargestLabelExponent))) {
        return "its ticks would not differ at the labels' digits";
    }
    const std::vector<AxisTick> ticks = round_ticks(low, high, interval, separator);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (!(ticks[i].value > ticks[i - 1].value) || ticks[i].label == ticks[i - 1].label) {
            return "its ticks would not differ at the labels' digits";
        }
    }
    if (ticks.empty() && high - low > interval) {
        return "its ticks would not differ at the labels' digits";
    }
    return std::nullopt;
}

} // namespace bolt::plots
