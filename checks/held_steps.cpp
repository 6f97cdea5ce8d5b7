/*
 * Builds and throws the faults that end a check: the other functions here choose the kind and
 * operand and go through raise_fault, and run_steps catches what is thrown.
 */
#include "checks/held_steps.h"

#include <cmath>
#include <limits>

namespace bolt {

// The fault keeps `step` as a view, so the symbol's text must outlive the check's outcome.
void raise_fault(FaultKind kind, std::string_view step, std::string operand, double operand_value,
                 std::string_view field_text) {
    throw FaultRaised(
        Fault{kind, fault_message(kind, field_text), step, std::move(operand), operand_value});
}

void raise_held_fault(FaultKind kind, std::string_view step, double value) {
    raise_fault(kind, step, std::string(step), value);
}

void raise_division_by_zero(Extended numerator, std::string_view step, std::string divisor,
                            Extended divisor_value) {
    // 0/0 and NaN/0 are invalid operations; 5/0 is a division by zero.
    raise_fault(numerator == 0 || is_nan(numerator) ? FaultKind::InvalidOperation
                                                    : FaultKind::DivisionByZero,
                step, std::move(divisor), static_cast<double>(divisor_value));
}

void raise_unread(const CheckInputs& inputs, Field field, ReadStatus status) {
    const std::string symbol(input_field(field).symbol);
    if (status == ReadStatus::BeyondDoubleRange) {
        raise_fault(FaultKind::Overflow, {}, symbol, std::numeric_limits<double>::infinity());
    }
    // Only this kind needs the typed text, which its message quotes.
    raise_fault(FaultKind::NotANumber, {}, symbol, std::numeric_limits<double>::quiet_NaN(),
                inputs.text(field));
}

} // namespace bolt
