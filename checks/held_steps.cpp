#include "checks/held_steps.h"

namespace bolt {

void raise_fault(FaultKind kind, std::string_view field_text) {
    throw FaultRaised(Fault{kind, fault_message(kind, field_text)});
}

void raise_division_by_zero(Extended numerator) {
    raise_fault(numerator == 0 || is_nan(numerator) ? FaultKind::InvalidOperation
                                                    : FaultKind::DivisionByZero);
}

void StepRecorder::raise_unread(Field field, ReadStatus status) const {
    if (status == ReadStatus::BeyondDoubleRange) {
        raise_fault(FaultKind::Overflow);
    }
    raise_fault(FaultKind::NotANumber, inputs_.text(field));
}

} // namespace bolt
