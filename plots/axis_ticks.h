// The round ticks of a plot's axes and their labels, written in the run's
// decimal separator: an engineer used to a comma reads "1.500" as one
// thousand five hundred, so an axis says "1,5" wherever the verdict line does.
#pragma once

#include "checks/number_text.h"

#include <optional>
#include <string>
#include <vector>

namespace bolt::plots {

// How many ticks a swept range is given, about: the map's axes and the line
// plot's input axis keep the swept range and put round ticks inside it.
inline constexpr int kTicksWithinRange = 6;

// A tick interval of 1, 2 or 5 times a power of ten, about `ticks` to `span`
// (4000 and 6 give 1000).
double nice_interval(double span, int ticks);

// More ticks than an axis can label: a range far narrower than its values.
inline constexpr int kMostTicks = 1000;

struct AxisTick {
    double value = 0.0;
    std::string label;
};

// The multiples of `interval` (1, 2 or 5 times a power of ten, give or take
// its last bits: 0.20000000000000004 counts as 0.2) from `low` to `high`, both
// ends included when they are multiples. Each label is the decimal in plain
// digits, written with `separator` by the core's write_digits (0, 0.5, 1 and
// 1.5 are "0", "0,5", "1", "1,5" with a comma; "1500000", "0.00005"), and each
// value is that label read back by the number rules, the double nearest it.
// With a full stop the labels are the texts "%g" writes for ticks from 1e-4 to
// below 1e6 that need at most six digits.
// No ticks for a range that is not finite or an interval that is not positive,
// nor for more than kMostTicks of them.
std::vector<AxisTick> round_ticks(double low, double high, double interval,
                                  DecimalSeparator separator);

// The fewest distinct doubles a swept range must hold to be plotted: fewer
// cannot give a line its columns, nor the axis its ticks.
inline constexpr double kFewestPlotDoubles = 1000;

// Why the swept range from `from` to `to` (either way round) cannot be
// plotted, or none when it can: fewer than kFewestPlotDoubles doubles from one
// end to the other ("1:1.0000000000000002"), or round ticks that would not
// differ at the labels' digits: a plot's ticks are at least 10^-9 apart, and
// its values below 10^15 (so "1e-300:2e-300" and "1e-12:2e-12" are refused).
// The sweep itself may still be tabulated.
std::optional<std::string> unplottable_range(double from, double to, DecimalSeparator separator);

} // namespace bolt::plots
