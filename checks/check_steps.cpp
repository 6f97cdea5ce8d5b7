/*
 * Picks the step table for a kind of check; the unit matters only to the two tables that start
 * from a firing pressure.
 */
#include "checks/check_steps.h"

namespace bolt {

std::span<const StepFormula> check_steps(CheckKind check, PressureUnit unit) {
    switch (check) {
    case CheckKind::Conrod:
        return conrod_steps();
    case CheckKind::Head:
        return head_steps(unit);
    case CheckKind::MainBearing:
        return main_bearing_steps(unit);
    case CheckKind::Flywheel:
        break;
    }
    return flywheel_steps();
}

} // namespace bolt
