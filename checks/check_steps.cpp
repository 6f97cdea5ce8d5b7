/*
 * Fetches a check's step formulas from its declaration, in the unit's wording.
 */
#include "checks/check_steps.h"

#include "checks/check_specs.h"

namespace bolt {

std::span<const StepFormula> check_steps(CheckKind check, PressureUnit unit) {
    return check_spec(check).steps.in(unit);
}

} // namespace bolt
