// The bolt checks. Each reads its fields from the inputs in its own order by
// the number rules, computes its steps, and ends in exactly one way: a
// CheckResult, no result (a question declined or not answered), or a fault.
// None keeps state. What each one is stands in its declaration
// (checks/check_specs.h).
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/field_readings.h"
#include "checks/number_text.h"
#include "checks/questions.h"

namespace bolt {

// Runs the check of `kind`. With `readings`, fields read on earlier runs on
// the same inputs are taken from there (see FieldReadings): the outcome is the
// one reading the texts gives, and the fields the check reads are kept there
// for the next run. A check asks only its own questions.
CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, PromptSafetyFactor& prompt,
                       ConfirmFiringPressure& confirm);
CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

// The checks by name, for callers that run one of them.
CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator);
CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            PromptSafetyFactor& prompt);
CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   ConfirmFiringPressure& confirm);
CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator);

} // namespace bolt
