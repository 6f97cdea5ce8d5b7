#include "margins/margin_search.h"

#include "checks/check_specs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace bolt::margins {

namespace {

constexpr double kRangeRatio = 1e3; // the search goes to 10⁻³ and 10³ times the current value
constexpr double kRangeFromZero = 1e6; // and from 0 up to 10⁶
constexpr double kSmallestFromZero = 1e-6;
constexpr double kGridPerDecade = 8;
// Past the range, on the way down to 0, the factor only runs off toward 0 or
// infinity, or settles (the full disc): a value every second decade finds
// where it overflows.
constexpr double kEdgeGridPerDecade = 0.5;
constexpr double kFewestBolts = 1;
constexpr double kMostBolts = 64;

// Doubles in the order of their values, as integers one apart for neighbours
// (both zeros are 0).
std::int64_t ordered_key(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Without its sign bit, a double's bit pattern grows with its magnitude. Negating it for
    // negative values gives one rising scale across zero: the smallest negative double is -1, zero
    // is 0 and the smallest positive one is 1.
    const auto magnitude = static_cast<std::int64_t>(bits & ~(std::uint64_t{1} << 63));
    return (bits >> 63) != 0 ? -magnitude : magnitude;
}

// Undoes ordered_key, except that -0.0 comes back as +0.0, since both share key 0.
double from_ordered_key(std::int64_t key) {
    if (key >= 0) {
        return std::bit_cast<double>(static_cast<std::uint64_t>(key));
    }
    return std::bit_cast<double>(static_cast<std::uint64_t>(-key) | (std::uint64_t{1} << 63));
}

bool moves(const RunPoint& point, const RunPoint& current) {
    // NaN compares unequal even to itself, so two missing factors have to be recognised here or
    // they would count as movement.
    const bool both_missing = std::isnan(point.factor) && std::isnan(current.factor);
    return point.state != current.state || (!both_missing && !(point.factor == current.factor));
}

// How a run counts for the search: a verdict judged against a cancelled
// required factor is no verdict, like one that would ask.
RunState judged(const RunPoint& point) {
    return point.cancelled_factor ? RunState::NeedsRequiredFactor : point.state;
}

double percent_from(double value, double current) {
    if (current == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return (value - current) / std::fabs(current) * 100.0;
}

// The flange's diameters may be typed either way round: each stops the
// other's search, and either may be 0, the full disc.
std::optional<Field> other_diameter(Field field) {
    if (field == Field::FlangeDiameterA) {
        return Field::FlangeDiameterC;
    }
    if (field == Field::FlangeDiameterC) {
        return Field::FlangeDiameterA;
    }
    return std::nullopt;
}

Finding nothing_up_to(double end, double current) {
    Finding finding;
    finding.place = end;
    finding.last_same = end;
    finding.margin_percent = percent_from(end, current);
    return finding;
}

// At a limit the factor moves by a few units in the last place from one
// double to the next; through a pole it changes sign with a jump far larger
// than the required factor, or the check divides by zero on the pole itself.
bool jumps_through_infinity(const RunPoint& near_point, const RunPoint& far_point) {
    if (far_point.state == RunState::Fault) {
        return far_point.fault == FaultKind::DivisionByZero;
    }
    const double jump = std::fabs(near_point.factor - far_point.factor);
    return opposite_signs(near_point.factor, far_point.factor) &&
           jump > 1.0 + std::fabs(near_point.required);
}

// A crossing of the required factor between `near_value` and `far_value`.
void make_limit(Finding& finding, bool near_safe, double near_value, double far_value) {
    finding.kind = FindingKind::Limit;
    finding.limit.last_safe = near_safe ? near_value : far_value;
    finding.limit.first_unsafe = near_safe ? far_value : near_value;
    finding.limit.safe_side =
        finding.limit.last_safe < finding.limit.first_unsafe ? SafeSide::Below : SafeSide::Above;
    finding.limit.margin_percent = finding.margin_percent;
}

// The change between `near_value` (the current verdict) and `far_value`.
Finding classify(double current, double near_value, const RunPoint& near_point, double far_value,
                 const RunPoint& far_point) {
    Finding finding;
    finding.place = far_value;
    finding.last_same = near_value;
    finding.margin_percent = percent_from(far_value, current);
    switch (judged(far_point)) {
    case RunState::Safe:
    case RunState::Unsafe:
        break;
    case RunState::Fault:
        // A denominator that reaches zero under a non-zero numerator is the
        // pole itself, unless the input itself is 0 there: a torque or a
        // pressure of 0 is where the input ends, and the check faults.
        // Zero over zero is a single value the check cannot take, with a
        // finite factor either side (the flange's A equal to its C), and an
        // overflow is no pole either.
        finding.kind = far_point.fault == FaultKind::DivisionByZero && far_value != 0
                           ? FindingKind::Pole
                           : FindingKind::FaultInRange;
        finding.fault = far_point.fault;
        return finding;
    case RunState::NoResult:
    case RunState::NeedsRequiredFactor:
        finding.kind = FindingKind::NeedsRequiredFactor;
        return finding;
    }
    if (jumps_through_infinity(near_point, far_point)) {
        finding.kind = FindingKind::Pole;
        return finding;
    }
    make_limit(finding, judged(near_point) == RunState::Safe, near_value, far_value);
    return finding;
}

// Narrows [near, far], whose ends end differently, to two neighbouring doubles.
Finding bisect(const Design& design, Field field, double current, double near_value,
               RunPoint near_point, double far_value, RunPoint far_point) {
    const RunState kept = judged(near_point);
    std::int64_t near_key = ordered_key(near_value);
    std::int64_t far_key = ordered_key(far_value);
    while (near_key - far_key > 1 || far_key - near_key > 1) {
        const std::int64_t middle_key = std::midpoint(near_key, far_key);
        const double middle = from_ordered_key(middle_key);
        const RunPoint point = design.run_with(field, middle);
        if (judged(point) == kept) {
            near_key = middle_key;
            near_point = point;
        } else {
            far_key = middle_key;
            far_point = point;
        }
    }
    return classify(current, from_ordered_key(near_key), near_point, from_ordered_key(far_key),
                    far_point);
}

// The grid from `from` (excluded) to `to` (included), evenly spaced in the
// logarithm at `per_decade` values a decade. From 0 it starts at 10⁻⁶; down to
// 0 it passes the smallest double before 0 itself.
std::vector<double> grid_between(double from, double to, double per_decade) {
    std::vector<double> grid;
    double start = from;
    if (from == 0) {
        start = std::copysign(kSmallestFromZero, to);
        grid.push_back(start);
    }
    const double end =
        to == 0 ? std::copysign(std::numeric_limits<double>::denorm_min(), from) : to;
    const double log_start = std::log(std::fabs(start));
    const double log_end = std::log(std::fabs(end));
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(log_end - log_start) /
                                                             std::log(10.0) * per_decade)));
    for (int i = 1; i < steps; ++i) {
        const double share = static_cast<double>(i) / steps;
        grid.push_back(std::copysign(std::exp(log_start + (log_end - log_start) * share), start));
    }
    grid.push_back(end);
    if (to == 0) {
        grid.push_back(0.0);
    }
    return grid;
}

struct Searcher {
    const Design& design;
    Field field;
    double current;
    bool moved = false;

    Finding scan(double from, const RunPoint& from_point, double to, double per_decade) {
        double near_value = from;
        RunPoint near_point = from_point;
        for (const double value : grid_between(from, to, per_decade)) {
            const RunPoint point = design.run_with(field, value);
            moved = moved || moves(point, design.current());
            if (judged(point) != design.current().state) {
                return bisect(design, field, current, near_value, near_point, value, point);
            }
            if (std::optional<Finding> hidden =
                    between_signs(near_value, near_point, value, point)) {
                return *hidden;
            }
            near_value = value;
            near_point = point;
        }
        return nothing_up_to(to, current);
    }

    // Two grid values of one verdict whose factors differ in sign enclose a
    // pole or a zero of the factor, and a pole may hide a short stretch of
    // the other verdict beside it (a factor that comes back from infinity
    // safe and falls below the required factor before the next grid value).
    // The change nearest `near_value` between them, if any.
    std::optional<Finding> between_signs(double near_value, const RunPoint& near_point,
                                         double far_value, const RunPoint& far_point) {
        if (!opposite_signs(near_point.factor, far_point.factor)) {
            return std::nullopt;
        }
        const SignChange change =
            sign_change_between(design, field, near_value, near_point, far_value, far_point);
        const RunPoint& last = change.last;
        const RunPoint& first = change.first;
        if (judged(last) != design.current().state) {
            return bisect(design, field, current, near_value, near_point, change.last_value, last);
        }
        if (judged(first) != design.current().state) {
            return classify(current, change.last_value, last, change.first_value, first);
        }
        return std::nullopt;
    }

    // The other flange diameter when it lies strictly between the current
    // value and `end`, else `end`.
    double stop_at_other_diameter(double end) const {
        const std::optional<Field> other = other_diameter(field);
        if (!other) {
            return end;
        }
        const std::optional<double> at = design.value(*other);
        if (at && (std::min(current, end) < *at && *at < std::max(current, end))) {
            return *at;
        }
        return end;
    }

    // From `from` to `end`, or to the other diameter where that comes first.
    Finding towards(double from, const RunPoint& from_point, double end, double per_decade) {
        Finding finding = scan(from, from_point, stop_at_other_diameter(end), per_decade);
        if (const std::optional<Field> other = other_diameter(field);
            other && finding.kind == FindingKind::FaultInRange) {
            finding.at_other_diameter = finding.place == design.value(*other);
        }
        return finding;
    }

    Finding towards(double end, double per_decade) {
        return towards(current, design.current(), end, per_decade);
    }

    // Away from 0: 10³ times the current value, or the largest double.
    Finding away() {
        constexpr double kLargest = std::numeric_limits<double>::max();
        return towards(std::clamp(current * kRangeRatio, -kLargest, kLargest), kGridPerDecade);
    }

    // Toward 0: a thousandth of the current value, or the other diameter. On
    // down to 0 itself where 0 is the full disc, or where the check faults at 0.
    Finding toward_zero() {
        const double end = current / kRangeRatio;
        Finding finding = towards(end, kGridPerDecade);
        if (finding.changes() || stop_at_other_diameter(end) != end) {
            return finding;
        }
        const bool diameter = other_diameter(field).has_value();
        if (!diameter && design.run_with(field, 0.0).state != RunState::Fault) {
            return finding;
        }
        return towards(end, design.run_with(field, end), 0.0, kEdgeGridPerDecade);
    }

    // Whole bolts from the current count, one at a time, over 1 to 64, or 64
    // either side of a larger count; a count below 1 steps up from itself.
    Finding step_bolts(int direction, bool& searched) {
        const bool large = current > kMostBolts;
        const double fewest =
            large ? std::floor(current) - kMostBolts : std::min(kFewestBolts, std::ceil(current));
        const double most = large ? std::ceil(current) + kMostBolts : kMostBolts;
        double count = direction > 0 ? std::floor(current) + 1 : std::ceil(current) - 1;
        double near_value = current;
        RunPoint near_point = design.current();
        for (; count >= fewest && count <= most; count += direction) {
            searched = true;
            const RunPoint point = design.run_with(field, count);
            moved = moved || moves(point, design.current());
            if (judged(point) == design.current().state) {
                near_value = count;
                near_point = point;
                continue;
            }
            Finding finding = classify(current, near_value, near_point, count, point);
            // A bolt apart, the factor may change sign by more than the
            // required factor without going through infinity: the fractional
            // counts between say which it is.
            if (finding.kind == FindingKind::Pole && point.state != RunState::Fault &&
                !sign_change_between(design, field, near_value, near_point, count, point).pole) {
                make_limit(finding, judged(near_point) == RunState::Safe, near_value, count);
            }
            if (finding.kind == FindingKind::NeedsRequiredFactor) {
                finding.asks_to = count;
                for (double next = count + direction; next >= fewest && next <= most;
                     next += direction) {
                    const RunState state = judged(design.run_with(field, next));
                    if (state != RunState::NeedsRequiredFactor && state != RunState::NoResult) {
                        finding.beyond = next;
                        finding.beyond_state = state;
                        break;
                    }
                    finding.asks_to = next;
                }
            }
            return finding;
        }
        return nothing_up_to(near_value, current);
    }
};

double distance(const Finding& finding, double current) {
    return std::fabs(finding.place - current);
}

// From a fractional count, a side whose first whole count changes the
// verdict has no whole count of its own that keeps it: its limit is the
// nearest whole count on the other side, where that one was found to keep it
// (5.5 bolts safe, 5 not, 6 safe: "≥ 6").
void tell_in_whole_bolts(InputMargin& margin) {
    const double x = margin.current;
    const std::pair<Finding*, bool> sides[] = {{&margin.below, false}, {&margin.above, true}};
    for (const auto& [side, upward] : sides) {
        if (side->kind != FindingKind::Limit || side->limit.last_safe != x) {
            continue;
        }
        const Finding& other = upward ? margin.below : margin.above;
        const bool other_searched = upward ? margin.below_searched : margin.above_searched;
        const double whole = upward ? std::floor(x) : std::ceil(x);
        if (other_searched && !(other.changes() && other.place == whole)) {
            side->limit.last_safe = whole;
        }
    }
}

MarginKind margin_kind(FindingKind kind) {
    switch (kind) {
    case FindingKind::Limit:
        return MarginKind::Limit;
    case FindingKind::Pole:
        return MarginKind::Pole;
    case FindingKind::FaultInRange:
        return MarginKind::FaultInRange;
    case FindingKind::NeedsRequiredFactor:
        return MarginKind::NeedsRequiredFactor;
    case FindingKind::NothingInRange:
        break;
    }
    return MarginKind::NoLimitInRange;
}

} // namespace

bool opposite_signs(double a, double b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

SignChange sign_change_between(const Design& design, Field field, double from,
                               const RunPoint& from_point, double to, const RunPoint& to_point) {
    const bool positive = from_point.factor > 0;
    std::int64_t near_key = ordered_key(from);
    std::int64_t far_key = ordered_key(to);
    SignChange change{from, from_point, to, to_point, false};
    while (near_key - far_key > 1 || far_key - near_key > 1) {
        const std::int64_t middle_key = std::midpoint(near_key, far_key);
        const RunPoint point = design.run_with(field, from_ordered_key(middle_key));
        const bool same_sign =
            point.state != RunState::Fault && (positive ? point.factor > 0 : point.factor < 0);
        (same_sign ? near_key : far_key) = middle_key;
        (same_sign ? change.last : change.first) = point;
    }
    change.last_value = from_ordered_key(near_key);
    change.first_value = from_ordered_key(far_key);
    change.pole = jumps_through_infinity(change.last, change.first);
    return change;
}

std::optional<double> InputMargin::made_safe_at(const Finding& finding) const {
    if (current_safe) {
        return std::nullopt;
    }
    switch (finding.kind) {
    case FindingKind::Limit:
    case FindingKind::Pole:
        return finding.place;
    case FindingKind::NeedsRequiredFactor:
        if (finding.beyond && finding.beyond_state == RunState::Safe) {
            return finding.beyond;
        }
        break;
    case FindingKind::FaultInRange:
    case FindingKind::NothingInRange:
        break;
    }
    return std::nullopt;
}

const Finding* InputMargin::decisive() const {
    const Finding* best = nullptr;
    double best_distance = 0;
    for (const Finding* finding : {&below, &above}) {
        if (const std::optional<double> safe = made_safe_at(*finding);
            safe && (best == nullptr || std::fabs(*safe - current) < best_distance)) {
            best = finding;
            best_distance = std::fabs(*safe - current);
        }
    }
    if (best != nullptr) {
        return best;
    }
    for (const Finding* finding : {&below, &above}) {
        if (finding->changes() &&
            (best == nullptr || distance(*finding, current) < distance(*best, current))) {
            best = finding;
        }
    }
    return best;
}

std::optional<double> InputMargin::moved_to() const {
    const Finding* finding = decisive();
    if (finding == nullptr) {
        return std::nullopt;
    }
    if (!current_safe) {
        // An unsafe design moves only to a value found to make it safe.
        return made_safe_at(*finding);
    }
    return finding->place;
}

bool counts_bolts(Field field) {
    // Every count of the field table goes by the symbol z.
    return input_field(field).symbol == "z";
}

InputMargin find_margin(const Design& design, Field field) {
    InputMargin margin;
    margin.field = field;
    const RunPoint& current = design.current();
    if (current.state == RunState::Fault) {
        margin.kind = MarginKind::CurrentFaults;
        return margin;
    }
    if (current.state != RunState::Safe && current.state != RunState::Unsafe) {
        margin.kind = MarginKind::CurrentNoResult;
        return margin;
    }
    if (design.factor_cancelled()) {
        margin.kind = MarginKind::FactorCancelled;
        return margin;
    }
    const std::optional<double> value = design.value(field);
    if (!value) {
        // Only a field the check does not read can be no number beside a verdict.
        margin.kind = MarginKind::CurrentFaults;
        return margin;
    }
    margin.current = *value;
    margin.current_safe = current.state == RunState::Safe;

    Searcher searcher{design, field, margin.current};
    const double x = margin.current;
    // Past 2⁵² a count has no neighbouring whole counts a bolt apart.
    constexpr double kLargestSteppedCount = 0x1p52;
    if (counts_bolts(field) && std::fabs(x) < kLargestSteppedCount) {
        margin.below = searcher.step_bolts(-1, margin.below_searched);
        margin.above = searcher.step_bolts(+1, margin.above_searched);
    } else if (x == 0) {
        // No size is below 0.
        margin.above = searcher.towards(kRangeFromZero, kGridPerDecade);
        margin.above_searched = true;
    } else {
        const Finding toward_zero = searcher.toward_zero();
        const Finding away = searcher.away();
        margin.below = x > 0 ? toward_zero : away;
        margin.above = x > 0 ? away : toward_zero;
        margin.below_searched = margin.above_searched = true;
    }

    if (counts_bolts(field) && x != std::round(x)) {
        tell_in_whole_bolts(margin);
    }

    margin.kind = searcher.moved ? MarginKind::NoLimitInRange : MarginKind::DoesNotMoveFactor;
    if (const Finding* nearest = margin.decisive()) {
        margin.kind = margin_kind(nearest->kind);
        if (nearest->kind == FindingKind::Limit) {
            margin.limit = nearest->limit;
        }
    }
    return margin;
}

std::vector<InputMargin> find_margins(const Design& design) {
    std::vector<InputMargin> margins;
    // Each field is varied alone against the same current design, so the margins do not add up to
    // a safe combined change.
    for (const Field field : reading_order(design.check())) {
        margins.push_back(find_margin(design, field));
    }
    return margins;
}

void sort_nearest_first(std::vector<InputMargin>& margins) {
    const auto nearness = [](const InputMargin& margin) {
        const std::optional<double> to = margin.moved_to();
        if (!to) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        const double percent = std::fabs(percent_from(*to, margin.current));
        return std::isnan(percent) ? std::numeric_limits<double>::infinity() : percent;
    };
    std::stable_sort(margins.begin(), margins.end(),
                     [&](const InputMargin& a, const InputMargin& b) {
                         const double near_a = nearness(a);
                         const double near_b = nearness(b);
                         if (std::isnan(near_a) || std::isnan(near_b)) {
                             return !std::isnan(near_a) && std::isnan(near_b);
                         }
                         return near_a < near_b;
                     });
}

} // namespace bolt::margins
