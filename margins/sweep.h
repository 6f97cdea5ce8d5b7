// The factor and verdict of a joint at evenly spaced values of one input, or
// on a grid of two, every other input held at its text and the current run's
// answers replayed.
#pragma once

#include "margins/design.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace bolt::margins {

struct SweepAxis {
    Field field;
    double from;
    double to;
    std::size_t steps; // from and to included
};

// The bounds of a sweep, so that no request runs away.
inline constexpr std::size_t kFewestSteps = 2;
inline constexpr std::size_t kMostSteps = 100001;
inline constexpr std::size_t kMostGridPoints = 1'000'000;

struct SweepPoint {
    double x;
    double y; // NaN for a sweep of one input
    RunPoint run;
};

struct Sweep {
    SweepAxis x;
    std::optional<SweepAxis> y;
    // x varies fastest: point (i, j) is points[j * x.steps + i].
    std::vector<SweepPoint> points;
};

// The i-th of `axis.steps` evenly spaced values: `from` + (to - from) × i / (steps - 1),
// the last exactly `to`.
double axis_value(const SweepAxis& axis, std::size_t i);

// Whether the axes are within the bounds above (steps, points, finite ends, two
// different fields the check reads); the reason when not.
std::optional<std::string> sweep_problem(CheckKind check, const SweepAxis& x,
                                         const std::optional<SweepAxis>& y);

// Runs the sweep; the axes must have passed sweep_problem.
Sweep sweep(const Design& design, const SweepAxis& x, const std::optional<SweepAxis>& y);

} // namespace bolt::margins
