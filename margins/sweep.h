// The factor and verdict of a joint at evenly spaced values of one input, or
// on a grid of two, every other input held at its text and the current run's
// answers replayed.
#pragma once

#include "margins/design.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolt::margins {

struct SweepAxis {
    Field field;
    double from;
    double to;
    std::size_t steps; // from and to included
    int decimals = 0;  // the fewest decimals its points are written with: those of FROM and TO
};

// The bounds of a sweep, so that no request runs away.
inline constexpr std::size_t kFewestSteps = 2;
inline constexpr std::size_t kMostSteps = 100001;
inline constexpr std::size_t kMostGridPoints = 1'000'000;

struct SweepPoint {
    double x; // the value the check read from its text
    double y; // NaN for a sweep of one input
    RunPoint run;
};

struct Sweep {
    SweepAxis x;
    std::optional<SweepAxis> y;
    // x varies fastest: point (i, j) is points[j * x.steps + i].
    std::vector<SweepPoint> points;
    // For a sweep of one input: the poles between its points, each the first
    // value past the factor's jump through infinity.
    std::vector<double> poles;
};

// The i-th of `axis.steps` evenly spaced values: `from` + (to - from) × i / (steps - 1),
// the last exactly `to`.
double axis_value(const SweepAxis& axis, std::size_t i);

// The decimals a typed number shows: "1.25" 2, "130" 0, "1.5e-3" 4, "2e3" 0.
int typed_decimals(std::string_view text, DecimalSeparator separator);

// The values of the axis as a user would type them: each rounded to the
// fewest decimals (at least `axis.decimals`) that move no value by more than
// 0.1 % of the step, so that 1.2:1.3:21 gives 1.2, 1.205, 1.21 … and
// 2000:6000:7 gives 2000, 2667, 3333 …; written with `separator`.
std::vector<std::string> axis_texts(const SweepAxis& axis, DecimalSeparator separator);

// Whether the axes are within the bounds above (steps, points, finite ends, two
// different fields the check reads); the reason when not.
std::optional<std::string> sweep_problem(CheckKind check, const SweepAxis& x,
                                         const std::optional<SweepAxis>& y);

// Runs the sweep on the texts of axis_texts, read by the number rules; the
// axes must have passed sweep_problem.
Sweep sweep(const Design& design, const SweepAxis& x, const std::optional<SweepAxis>& y);

} // namespace bolt::margins
