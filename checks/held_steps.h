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
#include "checks/field_readings.h"
#include "checks/number_text.h"
#include "checks/step_formula.h"

#include <string_view>

namespace bolt {

// Precision of the arithmetic within a step: the 64-bit-mantissa extended type.
using Extended = long double;

// numerator / denominator, or the fault a zero denominator makes.
Extended divide(Extended numerator, Extended denominator);

// The double a step's value is held as; beyond the double range is an overflow.
double hold(Extended value);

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
    double read(Field field);

    // Holds a step's value and writes it on the sheet under the step's symbol.
    double hold(const StepFormula& step, Extended value);

    const CheckInputs& inputs() const { return inputs_; }
    DecimalSeparator separator() const { return separator_; }

private:
    const CheckInputs& inputs_;
    DecimalSeparator separator_;
    FieldReadings& readings_;
    CalculationSheet& sheet_;
};

} // namespace bolt

namespace bolt {

// Runs a check's steps on a fresh sheet and turns a fault raised on the way
// into the outcome's ending; the sheet keeps what was held before it.
template <class Steps>
CheckOutcome run_steps(const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, Steps&& steps) {
    CheckOutcome outcome{NoResult{}, {}};
    StepRecorder recorder(inputs, separator, readings, outcome.sheet);
    try {
        outcome.ending = steps(recorder);
    } catch (const FaultRaised& raised) {
        outcome.ending = raised.fault();
    }
    return outcome;
}

} // namespace bolt
