// How far one input of a joint can go, all others held at their texts, before
// the verdict changes.
//
// The search runs the real check (same number rules, same held steps, same
// thresholds, the current run's answers) outward from the current value in
// both directions, on a grid of 8 values a decade over 10⁻³ to 10³ times it
// (0 to 10⁶ in the field's unit when it is 0; never beyond the largest
// double), and bisects the first change it meets down to the two neighbouring
// doubles that straddle it. On each side the limit is the nearest change of
// verdict, whatever causes it:
// - a crossing of the required factor;
// - a pole, where a denominator crosses zero and the factor jumps through
//   infinity (the connecting-rod cap weight near 3.72 kgf): on one side of it
//   the factor is huge and safe, on the other huge and not;
// - a fault, where the check stops (the flywheel flange's A equal to its C,
//   zero over zero, the factor finite on either side);
// - a bolt count whose check would ask for a required factor the current run
//   did not answer: nothing is asked, and what is known past it is said.
// A side without any of these holds the current verdict over the range
// searched, and says that range.
//
// Every input is a physical size, and the search toward zero stays above 0,
// except for the flange diameters, where 0 is the full disc. Where 0 itself is
// a fault (a torque or a pressure of 0 divides by zero) the search goes on
// down to it. The flange's A and C stop at the other diameter, where the check
// faults. A bolt count is stepped in whole bolts over 1 to 64 instead, or 64
// either side of a larger count, since the verdict need not be monotone in a
// count.
//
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

// A crossing of the required factor.
struct Limit {
    double last_safe;    // safe, and one double (one bolt) from first_unsafe
    double first_unsafe; // not safe
    SafeSide safe_side;
    // The move from the current value to the first value of the other
    // verdict, (that - current) / |current| in percent; NaN when current is 0.
    double margin_percent;
};

enum class FindingKind : std::uint8_t {
    Limit,               // the factor crosses the required factor
    Pole,                // the factor goes through infinity at `place`
    FaultInRange,        // the check faults at `place` with `fault`
    NeedsRequiredFactor, // the count `place` would ask for a required factor
    NothingInRange,      // the verdict holds up to `place`, the end of the range
};

// What the search met in one direction.
struct Finding {
    FindingKind kind = FindingKind::NothingInRange;
    Limit limit{}; // for FindingKind::Limit
    // The first value past the current verdict (the other verdict, the pole,
    // the fault, the count that asks), or the end of the range searched.
    double place = 0.0;
    // The last value of the current verdict, one double or one bolt before
    // `place` (`place` itself for NothingInRange).
    double last_same = 0.0;
    // (place - current) / |current| in percent; NaN when current is 0.
    double margin_percent = 0.0;
    // For FaultInRange; DivisionByZero also for a Pole the check divides by
    // zero on, where `place` is the pole itself.
    FaultKind fault = FaultKind::InvalidOperation;
    bool at_other_diameter = false; // a fault where the flange's A equals its C
    // For NeedsRequiredFactor: the last count of the run of counts that ask,
    // and the first count past it the check can judge, with how it ends there.
    double asks_to = 0.0;
    std::optional<double> beyond;
    RunState beyond_state = RunState::NoResult;

    bool changes() const { return kind != FindingKind::NothingInRange; }
};

enum class MarginKind : std::uint8_t {
    Limit,               // the nearest change is a crossing; `limit` holds it
    Pole,                // the nearest change is a pole
    FaultInRange,        // the nearest change is a fault
    NeedsRequiredFactor, // the nearest change is a count that would ask
    NoLimitInRange,      // both sides hold the verdict over their range
    DoesNotMoveFactor,
    CurrentFaults,   // the current design faults: nothing is searched
    CurrentNoResult, // the current design has no result: nothing is searched
    FactorCancelled, // the current verdict stands against a cancelled factor
};

struct InputMargin {
    Field field;
    MarginKind kind = MarginKind::NoLimitInRange;
    double current = 0.0;
    bool current_safe = false;
    Limit limit{};        // the nearest limit, for MarginKind::Limit
    Finding below, above; // toward smaller and toward larger values
    // Whether each side was searched (a value of 0 is searched upward only).
    bool below_searched = false, above_searched = false;
    // The side the margin speaks of: for an unsafe design the nearer side
    // that makes it safe, if either does; else the nearer change, if either
    // side changes.
    const Finding* decisive() const;
    // Where that side's change makes an unsafe design safe: a limit's or a
    // pole's place, or past counts that would ask, the first count that is
    // safe; none for a safe design, a fault, or counts with no safe one past.
    std::optional<double> made_safe_at(const Finding& finding) const;
    // The value the margin is the move to: where the decisive side makes an
    // unsafe design safe (none where no value found does), else its place.
    std::optional<double> moved_to() const;
};

// Whether `field` counts bolts, and is stepped one bolt at a time.
bool counts_bolts(Field field);

// The margin of one input that the design's check reads.
InputMargin find_margin(const Design& design, Field field);

// The margins of every input the check reads, in its reading order.
std::vector<InputMargin> find_margins(const Design& design);

// Where the factor changes sign between `from` and `to`, two values of
// `field` whose factors differ in sign: the last double of `from`'s sign and
// the first past it, and whether the factor jumps through infinity there (a
// pole) rather than passing zero.
struct SignChange {
    double last_value;
    RunPoint last;
    double first_value;
    RunPoint first;
    bool pole;
};
SignChange sign_change_between(const Design& design, Field field, double from,
                               const RunPoint& from_point, double to, const RunPoint& to_point);

// Whether two factors of opposite sign are apart by far more than any factor
// a check requires: a jump through infinity, not a crossing of zero.
bool opposite_signs(double a, double b);

// Inputs whose verdict changes first, nearest (smallest |margin|) first,
// whatever the change; then the rest in reading order.
void sort_nearest_first(std::vector<InputMargin>& margins);

} // namespace bolt::margins
