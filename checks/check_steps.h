// The steps of each check, as declared beside its arithmetic: for every held
// quantity its symbol, unit and formula, in the order the check holds them.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/step_formula.h"

#include <span>

namespace bolt {

// The steps of `check`; the firing-pressure step reads as `unit` has it
// ("1.02 × p / 100" from bar, "p" as typed in kgf/mm²).
std::span<const StepFormula> check_steps(CheckKind check, PressureUnit unit);

} // namespace bolt
