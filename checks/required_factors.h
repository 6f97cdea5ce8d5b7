// The factor each joint requires of its safety factor k, and how k is judged
// against it, as each check's declaration states it: for the report that
// writes them out and whatever measures a margin from them.
#pragma once

#include "checks/check_kind.h"
#include "checks/check_spec.h"
#include "checks/check_specs.h"

namespace bolt {

class CalculationSheet;

constexpr const FactorCriterion& factor_criterion(CheckKind check) {
    return check_spec(check).criterion.factor;
}

// What a run's factor was judged against: the fixed factor of the connecting
// rod, the main bearing and the flywheel (as the nearest double), or the K the
// head check held (NaN when it did not get that far).
double required_factor(CheckKind check, const CalculationSheet& sheet);

} // namespace bolt
