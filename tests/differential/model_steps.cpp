/*
 * Supplies the operations from which the joint models are built, and picks the model for a check.
 * Text becomes a double in read, extended arithmetic goes through divide where a divisor may be
 * zero, and hold rounds and records each named value. Failures leave as a thrown ModelFault, so a
 * step after a failed one never runs.
 */
#include "tests/differential/model_steps.h"

#include "checks/check_specs.h"
#include "tests/differential/reference_reading.h"
#include "tests/differential/reference_writing.h"

#include <cmath>

namespace bolt::differential {

double ModelSteps::read(Field field) const {
    const std::string& text = inputs_.text(field);
    const ReferenceReading reading = reference_read(text, separator_);
    switch (reading.status) {
    case ReadStatus::Number:
        return reading.value;
    case ReadStatus::BeyondDoubleRange:
        throw ModelFault{FaultKind::Overflow, "Floating point overflow"};
    // Leaves the switch for the throw below, which quotes the field's text unchanged in its
    // message.
    case ReadStatus::NotANumber:
        break;
    }
    throw ModelFault{FaultKind::NotANumber, "'" + text + "' is not a valid floating point value"};
}

Extended ModelSteps::divide(Extended numerator, Extended denominator) const {
    // Must precede the division, which would give an infinity or NaN instead of a fault: 0 / 0 is
    // an invalid operation, 5 / 0 a division by zero.
    if (denominator == 0) {
        if (numerator == 0) {
            throw ModelFault{FaultKind::InvalidOperation, "Invalid floating point operation"};
        }
        throw ModelFault{FaultKind::DivisionByZero, "Floating point division by zero"};
    }
    return numerator / denominator;
}

double ModelSteps::hold(std::string_view symbol, Extended value) {
    if (is_nan(value)) {
        throw ModelFault{FaultKind::InvalidOperation, "Invalid floating point operation"};
    }
    const auto held = static_cast<double>(value);
    // Tested after narrowing, because a value finite at extended precision can still exceed the
    // double range. Recording comes last, so a faulted step leaves no entry.
    if (std::isinf(held)) {
        throw ModelFault{FaultKind::Overflow, "Floating point overflow"};
    }
    outcome_.held.push_back({std::string(symbol), held});
    return held;
}

std::string ModelSteps::factor_text(double factor, int decimals) const {
    return reference_write(factor, decimals, separator_);
}

std::string ModelSteps::torque_text(double torque) const {
    return reference_write(torque, 0, separator_);
}

ModelOutcome model_check(CheckKind kind, const CheckInputs& inputs, std::string_view separator,
                         const Answers& answers) {
    switch (kind) {
    case CheckKind::Conrod:
        return conrod_model(inputs, separator);
    case CheckKind::Head:
        return head_model(inputs, separator, answers);
    case CheckKind::MainBearing:
        return main_bearing_model(inputs, separator, answers);
    case CheckKind::Flywheel:
        return flywheel_model(inputs, separator);
    }
    // Reached only by a kind that matches none of the cases.
    return {};
}

// The bound is the criterion's, at extended precision as written: a factor
// reaches a decimal bound that no double holds only beyond the nearest double.
bool factor_passes(CheckKind kind, double k, double K) {
    const FactorCriterion& criterion = check_spec(kind).criterion.factor;
    // K matters only when the criterion compares against it; otherwise the argument is ignored.
    const Extended bound = criterion.against_held_K ? Extended{K} : criterion.bound;
    // At k equal to the bound, the first form passes and the second fails.
    return criterion.from_bound_on ? k >= bound : k > bound;
}

} // namespace bolt::differential
