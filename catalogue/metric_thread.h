// ISO metric threads: the nominal diameter, the pitch, and the stress area
// that the bolt's strength is reckoned on.
#pragma once

#include "catalogue/exact_decimal.h"

#include <string>

namespace bolt::catalogue {

struct MetricThread {
    ExactDecimal diameter; // nominal diameter d, mm
    ExactDecimal pitch;    // pitch P, mm
    bool coarse;           // the size's coarse pitch, which the designation leaves out
};

// "M12" for the coarse thread, "M12×1.25" for a fine one, "M3.5" (always a
// full stop: it is the thread's name, not a number typed into a field).
std::string thread_name(const MetricThread& thread);

// The nominal stress area A_s in mm², by the rule the tables are made with:
// π/4 · ((d2 + d3)/2)², where d2 = d − 0.649519 P is the pitch diameter and
// d3 = d − 1.226869 P the minor diameter of the bolt, rounded to three
// significant figures: M12×1.25 gives 92.1, M14×1.5 gives 125.
constexpr ExactDecimal stress_area_by_rule(const MetricThread& thread) {
    constexpr double kPi = 3.141592653589793238462643383279502884;
    const double d = thread.diameter.value();
    const double p = thread.pitch.value();
    const double pitch_diameter = d - 0.649519 * p;
    const double minor_diameter = d - 1.226869 * p;
    const double mean = (pitch_diameter + minor_diameter) / 2.0;
    return to_three_figures(kPi / 4.0 * mean * mean);
}

} // namespace bolt::catalogue
