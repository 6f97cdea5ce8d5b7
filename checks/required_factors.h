// The factor each joint requires of its safety factor k, and how k is judged
// against it: one place for the checks that apply them, the report that
// writes them out and whatever measures a margin from them.
#pragma once

#include "checks/check_kind.h"
#include "checks/extended.h"

#include <optional>

namespace bolt {

class CalculationSheet;

// Connecting rod: safe above 2.
inline constexpr Extended kConrodRequiredFactor = 2.0_ext;

// Cylinder head: four and six bolts a cylinder have their customary required
// factors; for any other count the designer says what is required.
inline constexpr double kHeadRequiredWithFourBolts = 4.0;
inline constexpr double kHeadRequiredWithSixBolts = 3.0;
// Stands when the designer cancels the question: every factor above it is safe.
inline constexpr double kHeadRequiredWhenCancelled = -1.0;

// The factor customary for `bolt_count` head bolts a cylinder; none for a
// count the designer is asked about.
constexpr std::optional<double> customary_head_factor(double bolt_count) {
    if (bolt_count == 6) {
        return kHeadRequiredWithSixBolts;
    }
    if (bolt_count == 4) {
        return kHeadRequiredWithFourBolts;
    }
    return std::nullopt;
}

// Main bearing: safe above 2.5.
inline constexpr Extended kMainBearingRequiredFactor = 2.5_ext;

// Flywheel: safe from 1.7 on. The bound is the exact decimal 1.7. A held
// factor is a double; compared at extended precision with the extended 1.7,
// the double nearest 1.7 (just below it) fails and the next double above
// passes, as against the decimal itself.
inline constexpr Extended kFlywheelRequiredFactor = 1.7_ext;

// How a joint's factor k is judged.
struct FactorCriterion {
    bool from_bound_on;  // k equal to the bound is safe too (k ≥ bound), not only k > bound
    bool against_held_K; // the bound is the required factor K that the check holds
    Extended bound;      // otherwise: the fixed required factor
};

constexpr FactorCriterion factor_criterion(CheckKind check) {
    switch (check) {
    case CheckKind::Conrod:
        return {false, false, kConrodRequiredFactor};
    case CheckKind::Head:
        return {false, true, Extended{0}};
    case CheckKind::MainBearing:
        return {false, false, kMainBearingRequiredFactor};
    case CheckKind::Flywheel:
        break;
    }
    return {true, false, kFlywheelRequiredFactor};
}

// Whether factor `k` makes the joint safe; `held_K` counts only for the head.
constexpr bool is_safe(const FactorCriterion& criterion, double k, double held_K = 0.0) {
    const Extended bound = criterion.against_held_K ? Extended{held_K} : criterion.bound;
    return criterion.from_bound_on ? !(k < bound) : k > bound;
}

// What a run's factor was judged against: the fixed factor of the connecting
// rod, the main bearing and the flywheel (as the nearest double), or the K the
// head check held (NaN when it did not get that far).
double required_factor(CheckKind check, const CalculationSheet& sheet);

} // namespace bolt
