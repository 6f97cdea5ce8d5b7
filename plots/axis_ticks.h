// The round ticks of a plot's axes and their labels, written in the run's
// decimal separator: an engineer used to a comma reads "1.500" as one
// thousand five hundred, so an axis says "1,5" wherever the verdict line does.
#pragma once

#include "checks/number_text.h"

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

} // namespace bolt::plots
