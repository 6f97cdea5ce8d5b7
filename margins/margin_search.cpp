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
constexpr int kGridPerDecade = 8;
constexpr int kFewestBolts = 1;
constexpr int kMostBolts = 64;

// Doubles in the order of their values, as integers one apart for neighbours
// (both zeros are 0).
std::int64_t ordered_key(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto magnitude = static_cast<std::int64_t>(bits & ~(std::uint64_t{1} << 63));
    return (bits >> 63) != 0 ? -magnitude : magnitude;
}

double from_ordered_key(std::int64_t key) {
    if (key >= 0) {
        return std::bit_cast<double>(static_cast<std::uint64_t>(key));
    }
    return std::bit_cast<double>(static_cast<std::uint64_t>(-key) | (std::uint64_t{1} << 63));
}

bool moves(const RunPoint& point, const RunPoint& current) {
    const bool both_missing = std::isnan(point.factor) && std::isnan(current.factor);
    return point.state != current.state || (!both_missing && !(point.factor == current.factor));
}

double margin_percent(double first_unsafe, double current) {
    if (current == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return (first_unsafe - current) / std::fabs(current) * 100.0;
}

// The change between `near_value` (the current verdict) and `far_value`.
Finding classify(double current, double near_value, const RunPoint& near_point, double far_value,
                 const RunPoint& far_point) {
    Finding finding;
    finding.place = far_value;
    switch (far_point.state) {
    case RunState::Safe:
    case RunState::Unsafe:
        break;
    case RunState::Fault:
        // A denominator that reaches zero under a non-zero numerator is the
        // pole itself. Zero over zero is a single value the check cannot
        // take, with a finite factor either side (the flange's A equal to its
        // C), and an overflow is no pole either.
        finding.kind = far_point.fault == FaultKind::DivisionByZero ? FindingKind::Pole
                                                                    : FindingKind::FaultInRange;
        finding.fault = far_point.fault;
        return finding;
    case RunState::NoResult:
    case RunState::NeedsRequiredFactor:
        finding.kind = FindingKind::NeedsRequiredFactor;
        return finding;
    }
    // At a limit the factor moves by a few units in the last place from one
    // double to the next; through a pole it changes sign with a jump far
    // larger than the required factor.
    const double jump = std::fabs(near_point.factor - far_point.factor);
    const bool sign_changes = (near_point.factor > 0 && far_point.factor < 0) ||
                              (near_point.factor < 0 && far_point.factor > 0);
    if (sign_changes && jump > 1.0 + std::fabs(near_point.required)) {
        finding.kind = FindingKind::Pole;
        return finding;
    }
    const bool near_safe = near_point.state == RunState::Safe;
    finding.kind = FindingKind::Limit;
    finding.limit.last_safe = near_safe ? near_value : far_value;
    finding.limit.first_unsafe = near_safe ? far_value : near_value;
    finding.limit.safe_side =
        finding.limit.last_safe < finding.limit.first_unsafe ? SafeSide::Below : SafeSide::Above;
    finding.limit.margin_percent = margin_percent(finding.limit.first_unsafe, current);
    return finding;
}

// Narrows [near, far], whose ends end differently, to two neighbouring doubles.
Finding bisect(const Design& design, Field field, double current, double near_value,
               RunPoint near_point, double far_value, RunPoint far_point) {
    const RunState kept = near_point.state;
    std::int64_t near_key = ordered_key(near_value);
    std::int64_t far_key = ordered_key(far_value);
    while (near_key - far_key > 1 || far_key - near_key > 1) {
        const std::int64_t middle_key = std::midpoint(near_key, far_key);
        const double middle = from_ordered_key(middle_key);
        const RunPoint point = design.run_with(field, middle);
        if (point.state == kept) {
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

// The grid from the current value out to `end`, `end` included.
std::vector<double> grid_towards(double current, double end) {
    std::vector<double> grid;
    if (current == 0) {
        const int steps = kGridPerDecade * 12;
        const double decades = std::log10(end / kSmallestFromZero);
        for (int i = 0; i < steps; ++i) {
            grid.push_back(kSmallestFromZero * std::pow(10.0, decades * i / steps));
        }
    } else {
        const int steps = kGridPerDecade * 3;
        const double ratio = end / current;
        for (int i = 1; i < steps; ++i) {
            grid.push_back(current * std::pow(ratio, static_cast<double>(i) / steps));
        }
    }
    grid.push_back(end);
    return grid;
}

Finding scan(const Design& design, Field field, double current, double end, bool& moved) {
    double near_value = current;
    RunPoint near_point = design.current();
    for (const double value : grid_towards(current, end)) {
        const RunPoint point = design.run_with(field, value);
        moved = moved || moves(point, design.current());
        if (point.state != design.current().state) {
            return bisect(design, field, current, near_value, near_point, value, point);
        }
        near_value = value;
        near_point = point;
    }
    return {};
}

Finding step_bolts(const Design& design, Field field, double current, int direction, bool& moved) {
    double count = direction > 0 ? std::floor(current) + 1 : std::ceil(current) - 1;
    count = std::clamp(count, double{kFewestBolts}, double{kMostBolts});
    double near_value = current;
    RunPoint near_point = design.current();
    for (; count >= kFewestBolts && count <= kMostBolts; count += direction) {
        if ((direction > 0 && count <= current) || (direction < 0 && count >= current)) {
            continue;
        }
        const RunPoint point = design.run_with(field, count);
        moved = moved || moves(point, design.current());
        if (point.state != design.current().state) {
            return classify(current, near_value, near_point, count, point);
        }
        near_value = count;
        near_point = point;
    }
    return {};
}

double distance(const Finding& finding, double current) {
    const double to =
        finding.kind == FindingKind::Limit ? finding.limit.first_unsafe : finding.place;
    return std::fabs(to - current);
}

// The nearer of the two findings of `kind`, if either is.
const Finding* nearer_of(const InputMargin& margin, FindingKind kind) {
    const Finding* best = nullptr;
    for (const Finding* finding : {&margin.below, &margin.above}) {
        if (finding->kind == kind && (best == nullptr || distance(*finding, margin.current) <
                                                             distance(*best, margin.current))) {
            best = finding;
        }
    }
    return best;
}

constexpr std::pair<FindingKind, MarginKind> kDecidingOrder[] = {
    {FindingKind::Limit, MarginKind::Limit},
    {FindingKind::Pole, MarginKind::Pole},
    {FindingKind::NeedsRequiredFactor, MarginKind::NeedsRequiredFactor},
    {FindingKind::FaultInRange, MarginKind::FaultInRange},
};

} // namespace

const Finding* InputMargin::decisive() const {
    for (const auto& [finding_kind, margin_kind] : kDecidingOrder) {
        if (kind == margin_kind) {
            return nearer_of(*this, finding_kind);
        }
    }
    return nullptr;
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
    const std::optional<double> value = design.value(field);
    if (!value) {
        // Only a field the check does not read can be no number beside a verdict.
        margin.kind = MarginKind::CurrentFaults;
        return margin;
    }
    margin.current = *value;
    margin.current_safe = current.state == RunState::Safe;

    bool moved = false;
    const double x = margin.current;
    if (counts_bolts(field)) {
        margin.below = step_bolts(design, field, x, -1, moved);
        margin.above = step_bolts(design, field, x, +1, moved);
    } else if (x == 0) {
        margin.above = scan(design, field, x, kRangeFromZero, moved);
    } else {
        // A current value beyond a thousandth of the largest double is
        // searched up to the largest double.
        constexpr double kLargest = std::numeric_limits<double>::max();
        const double far = std::clamp(x * kRangeRatio, -kLargest, kLargest);
        const Finding toward_zero = scan(design, field, x, x / kRangeRatio, moved);
        const Finding away = scan(design, field, x, far, moved);
        margin.below = x > 0 ? toward_zero : away;
        margin.above = x > 0 ? away : toward_zero;
    }

    margin.kind = moved ? MarginKind::NoLimitInRange : MarginKind::DoesNotMoveFactor;
    for (const auto& [finding_kind, margin_kind] : kDecidingOrder) {
        if (nearer_of(margin, finding_kind) != nullptr) {
            margin.kind = margin_kind;
            break;
        }
    }
    if (margin.kind == MarginKind::Limit) {
        margin.limit = nearer_of(margin, FindingKind::Limit)->limit;
    }
    return margin;
}

std::vector<InputMargin> find_margins(const Design& design) {
    std::vector<InputMargin> margins;
    for (const Field field : reading_order(design.check())) {
        margins.push_back(find_margin(design, field));
    }
    return margins;
}

void sort_nearest_first(std::vector<InputMargin>& margins) {
    const auto rank = [](const InputMargin& margin) {
        switch (margin.kind) {
        case MarginKind::Limit:
            return 0;
        case MarginKind::Pole:
            return 1;
        default:
            return 2;
        }
    };
    const auto nearness = [](const InputMargin& margin) {
        if (margin.kind == MarginKind::Limit) {
            const double percent = std::fabs(margin.limit.margin_percent);
            return std::isnan(percent) ? std::numeric_limits<double>::infinity() : percent;
        }
        if (const Finding* finding = margin.decisive(); finding && margin.current != 0) {
            return distance(*finding, margin.current) / std::fabs(margin.current);
        }
        return std::numeric_limits<double>::infinity();
    };
    std::stable_sort(margins.begin(), margins.end(),
                     [&](const InputMargin& a, const InputMargin& b) {
                         if (rank(a) != rank(b)) {
                             return rank(a) < rank(b);
                         }
                         return rank(a) < 2 && nearness(a) < nearness(b);
                     });
}

} // namespace bolt::margins
