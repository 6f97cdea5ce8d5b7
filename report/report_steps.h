// The steps of each check as a calculation report writes them: the formula of
// every held quantity, in the order the check computes it.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bolt::report {

struct ReportStep {
    std::string_view symbol;  // as the calculation sheet holds it
    std::string_view formula; // its right-hand side, over the check's symbols
};

// The steps of `check`; the firing-pressure step reads as the unit has it.
std::span<const ReportStep> report_steps(CheckKind check, PressureUnit unit);

// How the factor is judged: "k > 2", "k > K", "k > 2.5", "k ≥ 1.7".
std::string_view factor_condition(CheckKind check);

// `formula` with every symbol that `value_of` knows replaced by its value as
// `write` writes it; other text (numbers, operators, π) stays.
std::string substitute(std::string_view formula,
                       const std::function<std::optional<double>(std::string_view)>& value_of,
                       const std::function<std::string(double)>& write);

} // namespace bolt::report
