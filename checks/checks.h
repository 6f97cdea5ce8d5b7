// The four bolt checks. Each reads its fields from the inputs in its own order
// by the number rules, computes its steps, and ends in exactly one way: a
// CheckResult, no result (a question declined), or a fault. None keeps state.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/field_readings.h"
#include "checks/number_text.h"
#include "checks/questions.h"

namespace bolt {

// Connecting-rod big-end bolts: remaining preload against the inertia force at
// 1.3 times the rated speed; safe above 2.
CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator);

// Cylinder-head bolts: total preload against the gas force on the head; the
// required factor is 4.0 for four bolts, 3.0 for six, and asked for otherwise.
CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            PromptSafetyFactor& prompt);

// Main-bearing cap bolts: asks to confirm the firing pressure first; remaining
// preload against a bolt's share of the gas force on the piston; safe above 2.5.
CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   ConfirmFiringPressure& confirm);

// Flywheel bolts: total preload against the clamping force that friction on the
// flange ring needs for the design torque; safe from 1.7 on.
CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator);

// Runs the check of `kind`, for callers that dispatch on it.
CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

// The same checks with readings kept from earlier runs on the same inputs
// (see FieldReadings): the outcome is the one reading the texts gives, and the
// fields the check reads are kept in `readings` for the next run.
CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator,
                              FieldReadings& readings);
CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            FieldReadings& readings, PromptSafetyFactor& prompt);
CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   FieldReadings& readings, ConfirmFiringPressure& confirm);
CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                FieldReadings& readings);
CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, PromptSafetyFactor& prompt,
                       ConfirmFiringPressure& confirm);

} // namespace bolt
