// The factor each joint's safety factor is judged against.
#pragma once

#include "checks/check_kind.h"
#include "checks/check_result.h"

namespace bolt {

// The connecting rod is safe above 2, the main bearing above 2.5, both strictly.
inline constexpr double kConrodRequiredFactor = 2.0;
inline constexpr double kMainBearingRequiredFactor = 2.5;
// The flywheel is safe from the exact decimal 1.7 on, compared at extended
// precision: the double nearest 1.7 lies just below it and fails.
inline constexpr long double kFlywheelRequiredFactor = 1.7L;

// What a run's factor was judged against: the fixed factor of the connecting
// rod, the main bearing and the flywheel (as the nearest double), or the K the
// head check held (NaN when it did not get that far).
double required_factor(CheckKind check, const CalculationSheet& sheet);

} // namespace bolt
