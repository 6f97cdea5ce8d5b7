// The arithmetic of a check's steps.
//
// Inside one step the operations run left to right at extended precision, as
// written in the formula; the step's value is then rounded to the double it is
// held as. The faults are detected where they arise: a division by zero (0/0
// being an invalid operation) in the step that divides, and a value beyond the
// range of a double when it is held. Underflow is no fault.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_result.h"
#include "checks/extended.h"
#include "checks/field_readings.h"
#include "checks/number_text.h"
#include "checks/step_formula.h"

#include <cmath>
#include <string_view>

namespace bolt {

// Ends the check with the fault of `kind`; `field_text` quotes the text of a
// field that is no number. Out of line: a fault is the rare way a check ends.
[[noreturn]] void raise_fault(FaultKind kind, std::string_view field_text = {});

// The fault a division by zero makes: 0/0 (or NaN/0) is an invalid operation.
[[noreturn]] void raise_division_by_zero(Extended numerator);

// numerator / denominator, or the fault a zero denominator makes.
inline Extended divide(Extended numerator, Extended denominator) {
    if (denominator == 0) [[unlikely]] {
        raise_division_by_zero(numerator);
    }
    return numerator / denominator;
}

// The double a step's value is held as; beyond the double range is an overflow.
inline double hold(Extended value) {
    if (is_nan(value)) [[unlikely]] {
        raise_fault(FaultKind::InvalidOperation);
    }
    const auto held = static_cast<double>(value);
    if (std::isinf(held)) [[unlikely]] {
        raise_fault(FaultKind::Overflow);
    }
    return held;
}

// One run's reading of its fields and holding of its quantities, recorded on
// the run's calculation sheet.
class StepRecorder {
public:
    StepRecorder(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 CalculationSheet& sheet)
        : inputs_(inputs), separator_(separator), readings_(readings), sheet_(sheet) {}

    // Reads a field by the number rules, or takes its kept reading; a text that
    // is no number, or a value no double can hold, ends the check with that
    // fault. What is read is kept in the readings.
    double read(Field field) {
        const ReadResult* const kept = readings_.find(field);
        const ReadResult read = kept != nullptr ? *kept : read_and_keep(field);
        if (read.status != ReadStatus::Number) [[unlikely]] {
            raise_unread(field, read.status);
        }
        return read.value;
    }

    // Holds a step's value and writes it on the sheet under the step's symbol.
    double hold(const StepFormula& step, Extended value) {
        const double held = bolt::hold(value);
        sheet_.add({step.symbol, held, step.unit});
        return held;
    }

    const CheckInputs& inputs() const { return inputs_; }
    DecimalSeparator separator() const { return separator_; }

private:
    ReadResult read_and_keep(Field field) {
        const ReadResult read = read_number(inputs_.text(field), separator_);
        readings_.keep(field, read);
        return read;
    }
    [[noreturn]] void raise_unread(Field field, ReadStatus status) const;

    const CheckInputs& inputs_;
    DecimalSeparator separator_;
    FieldReadings& readings_;
    CalculationSheet& sheet_;
};

} // namespace bolt

namespace bolt {

// Runs a check's steps on a fresh sheet and turns a fault raised on the way
// into the outcome's ending; the sheet keeps what was held before it.
// The ending the steps return is built straight into the outcome.
template <class Steps>
CheckOutcome run_steps(const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, Steps&& steps) {
    CalculationSheet sheet;
    StepRecorder recorder(inputs, separator, readings, sheet);
    try {
        return CheckOutcome{steps(recorder), sheet};
    } catch (const FaultRaised& raised) {
        return CheckOutcome{raised.fault(), sheet};
    }
}

} // namespace bolt
