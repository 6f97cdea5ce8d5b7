#include "checks/held_steps.h"

#include <cmath>

namespace bolt {

namespace {
[[noreturn]] void raise(FaultKind kind, std::string_view field_text = {}) {
    throw FaultRaised(Fault{kind, fault_message(kind, field_text)});
}
} // namespace

Extended divide(Extended numerator, Extended denominator) {
    if (denominator == 0) {
        raise(numerator == 0 || std::isnan(numerator) ? FaultKind::InvalidOperation
                                                      : FaultKind::DivisionByZero);
    }
    return numerator / denominator;
}

double hold(Extended value) {
    if (std::isnan(value)) {
        raise(FaultKind::InvalidOperation);
    }
    const auto held = static_cast<double>(value);
    if (std::isinf(held)) {
        raise(FaultKind::Overflow);
    }
    return held;
}

double StepRecorder::read(Field field) {
    const std::string& text = inputs_.text(field);
    ReadResult read;
    if (const ReadResult* const kept = readings_.find(field)) {
        read = *kept;
    } else {
        read = read_number(text, separator_);
        readings_.keep(field, read);
    }
    switch (read.status) {
    case ReadStatus::Number:
        return read.value;
    case ReadStatus::BeyondDoubleRange:
        raise(FaultKind::Overflow);
    case ReadStatus::NotANumber:
        break;
    }
    raise(FaultKind::NotANumber, text);
}

double StepRecorder::hold(const StepFormula& step, Extended value) {
    const double held = bolt::hold(value);
    sheet_.add({step.symbol, held, step.unit});
    return held;
}

} // namespace bolt
