/*
 * Takes a check's required factor from factor_criterion, the checks' own source, and writes it as
 * symbol, comparison and bound, so that the printed condition follows the bound in force.
 */
#include "report/factor_criterion_text.h"

#include "checks/check_specs.h"
#include "checks/number_text.h"
#include "checks/required_factors.h"

namespace bolt::report {

CriterionText criterion_text(CheckKind check) {
    const FactorCriterion criterion = factor_criterion(check);
    CriterionText text;
    text.symbol = "k";
    // With from_bound_on, a factor exactly at the bound still meets the criterion.
    text.comparison = criterion.from_bound_on ? "≥" : ">";
    text.against_held = criterion.against_held_K;
    // The bound is written as a formula's constants are, with a full stop.
    text.against = criterion.against_held_K
                       ? std::string("K")
                       : write_shortest(static_cast<double>(criterion.bound), DecimalSeparator{});
    return text;
}

std::string factor_condition(CheckKind check) {
    const CriterionText text = criterion_text(check);
    return text.symbol + " " + text.comparison + " " + text.against;
}

} // namespace bolt::report
