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
#include "checks/step_expression.h"
#include "checks/unfilled_array.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

namespace bolt {

// Ends the check with the fault of `kind`, raised where `operand` (a field's
// or a step's symbol) had `operand_value`; `field_text` quotes the text of a
// field that is no number. Out of line: a fault is the rare way a check ends.
[[noreturn]] void raise_fault(FaultKind kind, std::string_view step, std::string operand,
                              double operand_value, std::string_view field_text = {});
// The same for a step whose own value is the fault: NaN or beyond a double.
[[noreturn, gnu::cold]] void raise_held_fault(FaultKind kind, std::string_view step, double value);

// The double a step's value is held as; beyond the double range is an overflow.
inline double hold(Extended value, std::string_view step) {
    if (std::isnan(value)) [[unlikely]] {
        raise_held_fault(FaultKind::InvalidOperation, step, static_cast<double>(value));
    }
    const auto held = static_cast<double>(value);
    if (std::isinf(held)) [[unlikely]] {
        raise_held_fault(FaultKind::Overflow, step, held);
    }
    return held;
}

// One run's reading of its fields and holding of its quantities: the fields
// are read in the check's order into the first slots, each step's value is
// held in its own slot and written on the run's calculation sheet.
class StepRecorder {
public:
    StepRecorder(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 CalculationSheet& sheet, std::span<const Field> reading_order)
        : inputs_(inputs), separator_(separator), readings_(readings), sheet_(sheet),
          order_(reading_order) {}

    // Reads the next `count` fields of the reading order by the number rules,
    // or takes their kept readings; a text that is no number, or a value no
    // double can hold, ends the check with that fault. What is read is kept.
    void read(std::size_t count) {
        for (const std::size_t end = read_ + count; read_ < end; ++read_) {
            values_.put(read_, read_field(order_[read_]));
        }
    }
    // Reads the fields not read yet.
    void read_rest() { read(order_.size() - read_); }

    // Evaluates a step over what is read and held so far, holds its value in
    // its slot and writes it on the sheet under the step's symbol.
    template <class E> double hold(const Step<E>& step) {
        return keep(step.symbol, step.unit, step.slot,
                    step.expression.evaluate({values_.data(), &inputs_, step.symbol}));
    }
    // Holds a value the check was given rather than computed (an answer).
    template <class E> double hold_given(const Step<E>& step, double value) {
        return keep(step.symbol, step.unit, step.slot, value);
    }

    // A field read or a quantity held before.
    double value(expression::Symbol symbol) const { return values_[symbol.slot]; }

private:
    double keep(std::string_view symbol, std::string_view unit, std::uint8_t slot, Extended value) {
        const double held = bolt::hold(value, symbol);
        values_.put(slot, held);
        sheet_.add({symbol, held, unit});
        return held;
    }
    double read_field(Field field) {
        const ReadResult* const kept = readings_.find(field);
        const ReadResult read = kept != nullptr ? *kept : read_and_keep(field);
        if (read.status != ReadStatus::Number) [[unlikely]] {
            raise_unread(field, read.status);
        }
        return read.value;
    }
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
    std::span<const Field> order_;
    std::size_t read_ = 0;
    UnfilledArray<double, kQuantitySlots> values_; // set as they are read and held
};

} // namespace bolt

namespace bolt {

// Runs a check's steps on a fresh sheet and turns a fault raised on the way
// into the outcome's ending; the sheet keeps what was held before it.
// The ending the steps return is built straight into the outcome.
template <class Steps>
CheckOutcome run_steps(const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, std::span<const Field> reading_order,
                       Steps&& steps) {
    CalculationSheet sheet;
    StepRecorder recorder(inputs, separator, readings, sheet, reading_order);
    try {
        return CheckOutcome{steps(recorder), sheet};
    } catch (const FaultRaised& raised) {
        return CheckOutcome{raised.fault(), sheet};
    }
}

} // namespace bolt
