/*
 * Turns what a check declares about itself into report text. The steps are handed on as
 * check_steps gives them, the factor criterion becomes a short condition, and a formula is rebuilt
 * token by token with numbers in place of its symbols.
 */
#include "report/report_steps.h"

#include "checks/check_steps.h"
#include "checks/number_text.h"
#include "checks/required_factors.h"

namespace bolt::report {

std::span<const ReportStep> report_steps(CheckKind check, PressureUnit unit) {
    return check_steps(check, unit);
}

std::string factor_condition(CheckKind check) {
    const FactorCriterion criterion = factor_criterion(check);
    // With from_bound_on a factor equal to the bound passes, hence ≥.
    std::string condition = criterion.from_bound_on ? "k ≥ " : "k > ";
    // The bound is written as a formula's constants are, with a full stop.
    condition += criterion.against_held_K
                     ? std::string("K")
                     : write_shortest(static_cast<double>(criterion.bound), DecimalSeparator{});
    return condition;
}

std::string substitute(std::string_view formula,
                       const std::function<std::optional<double>(std::string_view)>& value_of,
                       const std::function<std::string(double)>& write) {
    std::string out;
    for (const FormulaToken token : FormulaTokens(formula)) {
        const std::optional<double> value =
            token.kind == FormulaTokenKind::Symbol ? value_of(token.text) : std::nullopt;
        // The optional is tested for holding a value, so a symbol worth 0 is still written as a
        // number.
        out += value ? write(*value) : std::string(token.text);
    }
    return out;
}

} // namespace bolt::report
