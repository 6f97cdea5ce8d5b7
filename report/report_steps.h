// The steps of each check as a calculation report writes them: the formula of
// every held quantity, in the order the check computes it.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/step_formula.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bolt::report {

// A step as the check declares it: its symbol as the calculation sheet holds
// it, and its formula's right-hand side over the check's symbols.
using ReportStep = StepFormula;

// The steps of `check`; the firing-pressure step reads as the unit has it.
std::span<const ReportStep> report_steps(CheckKind check, PressureUnit unit);

// How the factor is judged: "k > 2", "k > K", "k > 2.5", "k ≥ 1.7".
std::string factor_condition(CheckKind check);

// `formula` with every symbol that `value_of` knows replaced by its value as
// `write` writes it; other text (numbers, operators, π) stays.
std::string substitute(std::string_view formula,
                       const std::function<std::optional<double>(std::string_view)>& value_of,
                       const std::function<std::string(double)>& write);

} // namespace bolt::report
