/*
 * Selects a fixed bound or, for the head, the sheet's K.
 */
#include "checks/required_factor.h"

namespace bolt {

double required_factor(CheckKind check, const CalculationSheet& sheet) {
    switch (check) {
    case CheckKind::Conrod:
        return kConrodRequiredFactor;
    case CheckKind::Head:
        return sheet.value("K");
    case CheckKind::MainBearing:
        return kMainBearingRequiredFactor;
    case CheckKind::Flywheel:
        // Narrowing gives the double just below 1.7, a factor the extended bound fails.
        return static_cast<double>(kFlywheelRequiredFactor);
    }
    return sheet.value("K");
}

} // namespace bolt
