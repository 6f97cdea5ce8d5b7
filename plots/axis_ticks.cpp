#include "plots/axis_ticks.h"

#include <cmath>
#include <cstdint>

namespace bolt::plots {

namespace {

// Ten to the power 0 to 22 is a double exactly, so a decimal of up to 22
// decimals is one correctly rounded division away.
constexpr int kExactPowersOfTen = 22;

// Whole numbers up to this are doubles exactly.
constexpr double kExactWholeNumbers = 9007199254740992.0; // 2^53

// A tick short of an end by this share of the interval still counts: the
// ends are often computed multiples themselves.
constexpr double kEndSlack = 1e-9;

double power_of_ten(int exponent) {
    double power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// `units` times ten to `exponent`, the nearest double to that decimal when the
// power is exact.
double scaled(std::int64_t units, int exponent) {
    const auto whole = static_cast<double>(units);
    if (exponent >= 0 && exponent <= kExactPowersOfTen) {
        return whole * power_of_ten(exponent);
    }
    if (exponent < 0 && -exponent <= kExactPowersOfTen) {
        return whole / power_of_ten(-exponent);
    }
    return whole * std::pow(10.0, exponent);
}

// `units` times ten to `exponent` as its decimal: trailing zeros of the units
// are decimals it does not need.
std::string tick_label(std::int64_t units, int exponent, double value, DecimalSeparator separator) {
    int decimals = exponent < 0 ? -exponent : 0;
    while (decimals > 0 && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    constexpr int kMostFixedDecimals = 17;
    return decimals <= kMostFixedDecimals ? write_fixed(value, decimals, separator)
                                          : write_shortest(value, separator);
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
    const double unit_interval = scaled(step, exponent);
    const double first = std::ceil(low / unit_interval - kEndSlack);
    const double last = std::floor(high / unit_interval + kEndSlack);
    if (last - first + 1 > kMostTicks ||
        std::fmax(std::fabs(first), std::fabs(last)) * static_cast<double>(step) >
            kExactWholeNumbers) {
        return ticks;
    }
    for (auto count = static_cast<std::int64_t>(first); count <= static_cast<std::int64_t>(last);
         ++count) {
        const std::int64_t units = count * step;
        const double value = scaled(units, exponent);
        ticks.push_back({value, tick_label(units, exponent, value, separator)});
    }
    return ticks;
}

} // namespace bolt::plots
