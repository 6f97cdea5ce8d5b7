// How far one input of a joint can go, all others held at their texts, before
// the verdict changes.
//
// The search runs the real check (same number rules, same held steps, same
// thresholds, the current run's answers) outward from the current value in
// both directions over 10⁻³ to 10³ times it (0 to 10⁶ in the field's unit when
// it is 0; never beyond the largest double), on a grid of 8 values a decade, and bisects the first
// change it meets down to the two neighbouring doubles that straddle it. A bolt count is stepped
// one bolt at a time over 1 to 64 instead, since the verdict need not be monotone in a count (a
// cancelled head factor is safe at 3 bolts and not at 4).
//
// Besides a limit, a direction can end in:
// - a pole: the factor jumps through infinity, a denominator crossing zero
//   (the connecting-rod cap weight near 3.72 kgf, where the factor goes from
//   +4.6e16 to -3.3e16 one double apart); reported with its place, never as a
//   limit;
// - a fault somewhere in the range (the check stops there), zero over zero
//   included: a single value the check cannot take, the factor finite on
//   either side (the flywheel flange's A equal to its C);
// - a bolt count whose check would ask for a required factor the current run
//   did not answer: reported, nothing is asked;
// - nothing in the range.
// An input that leaves the factor unchanged everywhere (a bolt diameter, which
// only sets the torque) "does not move the factor".
#pragma once

#include "margins/design.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bolt::margins {

// Which values of the input keep the joint safe.
enum class SafeSide : std::uint8_t {
    Below, // values up to the limit (shown "≤")
    Above, // values from the limit on (shown "≥")
};

struct Limit {
    double last_safe;    // safe, and one double (one bolt) from first_unsafe
    double first_unsafe; // not safe
    SafeSide safe_side;
    // (first_unsafe - current) / |current| in percent; NaN when current is 0.
    double margin_percent;
};

enum class FindingKind : std::uint8_t {
    Limit,
    Pole,                // the factor jumps through infinity at `place`
    FaultInRange,        // the check faults at `place` with `fault`
    NeedsRequiredFactor, // the count `place` would ask for a required factor
    NothingInRange,
};

// What the search met in one direction.
struct Finding {
    FindingKind kind = FindingKind::NothingInRange;
    Limit limit{};      // for FindingKind::Limit
    double place = 0.0; // the first value past the change, for the other kinds
    FaultKind fault = FaultKind::InvalidOperation; // for FaultInRange
};

enum class MarginKind : std::uint8_t {
    Limit,               // `limit` is the nearest limit; `below`/`above` say all
    Pole,                // no limit; the nearest pole is in `below` or `above`
    NeedsRequiredFactor, // no limit; a count on the way would ask for a factor
    FaultInRange,        // no limit; the check faults on the way
    NoLimitInRange,
    DoesNotMoveFactor,
    CurrentFaults,   // the current design faults: nothing is searched
    CurrentNoResult, // the current design has no result: nothing is searched
};

struct InputMargin {
    Field field;
    MarginKind kind = MarginKind::NoLimitInRange;
    double current = 0.0;
    bool current_safe = false;
    Limit limit{};        // the nearest limit, for MarginKind::Limit
    Finding below, above; // toward smaller and toward larger values
    // The finding that decided `kind` (the nearest of its kind), if any.
    const Finding* decisive() const;
};

// Whether `field` counts bolts, and is stepped one bolt at a time.
bool counts_bolts(Field field);

// The margin of one input that the design's check reads.
InputMargin find_margin(const Design& design, Field field);

// The margins of every input the check reads, in its reading order.
std::vector<InputMargin> find_margins(const Design& design);

// Limits first, nearest (smallest |margin|) first; then poles, nearest first;
// then the rest in reading order.
void sort_nearest_first(std::vector<InputMargin>& margins);

} // namespace bolt::margins
