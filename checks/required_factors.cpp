/*
 * Turns the criterion that factor_criterion picks into one double.
 */
#include "checks/required_factors.h"

#include "checks/check_result.h"

namespace bolt {

double required_factor(CheckKind check, const CalculationSheet& sheet) {
    const FactorCriterion criterion = factor_criterion(check);
    // The head's bound is a filler 0, so this test must come first.
    if (criterion.against_held_K) {
        return sheet.value("K");
    }
    return static_cast<double>(criterion.bound);
}

} // namespace bolt
