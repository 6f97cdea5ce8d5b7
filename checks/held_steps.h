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
#include <utility>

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
    if (is_nan(value)) [[unlikely]] {
        raise_held_fault(FaultKind::InvalidOperation, step, static_cast<double>(value));
    }
    const auto held = static_cast<double>(value);
    if (std::isinf(held)) [[unlikely]] {
        raise_held_fault(FaultKind::Overflow, step, held);
    }
    return held;
}

// Ends the check with the fault that reading `field` of `inputs` made.
[[noreturn]] void raise_unread(const CheckInputs& inputs, Field field, ReadStatus status);

// One run's reading of its fields and holding of its quantities: the fields
// are read in the check's order into the first slots, each step's value is
// held in its own slot and written on the run's calculation sheet.
template <const auto& reading_order> class StepRecorder {
public:
    StepRecorder(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 CalculationSheet& sheet)
        : inputs_(inputs), separator_(separator), readings_(readings), sheet_(sheet) {}

    // Reads the fields from place `From` up to `To` of the reading order by
    // the number rules, or takes their kept readings; a text that is no
    // number, or a value no double can hold, ends the check with that fault.
    // What is read is kept.
    template <std::size_t From, std::size_t To = reading_order.size()> void read() {
        static_assert(From < To && To <= reading_order.size());
        [this]<std::size_t... Place>(std::index_sequence<Place...>) {
            (values_.put(From + Place, read_field(reading_order[From + Place])), ...);
        }
        (std::make_index_sequence<To - From>());
    }

    // Evaluates a step over what is read and held so far, holds its value in
    // its slot and writes it on the sheet under the step's symbol.
    template <std::size_t Slot, class E> double hold(const Step<Slot, E>& step) {
        return keep<Slot>(step.symbol, step.unit,
                          step.expression.evaluate({values_.data(), &inputs_, step.symbol}));
    }
    // Holds a value the check was given rather than computed (an answer).
    template <std::size_t Slot, class E>
    double hold_given(const Step<Slot, E>& step, double value) {
        return keep<Slot>(step.symbol, step.unit, value);
    }

    // A field read or a quantity held before.
    template <std::size_t Slot> double value(expression::Symbol<Slot>) const {
        return values_[Slot];
    }

private:
    template <std::size_t Slot>
    double keep(std::string_view symbol, std::string_view unit, Extended value) {
        const double held = bolt::hold(value, symbol);
        values_.put(Slot, held);
        sheet_.add({symbol, held, unit});
        return held;
    }
    double read_field(Field field) {
        const ReadResult* const kept = readings_.find(field);
        const ReadResult read = kept != nullptr ? *kept : read_and_keep(field);
        if (read.status != ReadStatus::Number) [[unlikely]] {
            raise_unread(inputs_, field, read.status);
        }
        return read.value;
    }
    ReadResult read_and_keep(Field field) {
        const ReadResult read = read_number(inputs_.text(field), separator_);
        readings_.keep(field, read);
        return read;
    }

    const CheckInputs& inputs_;
    DecimalSeparator separator_;
    FieldReadings& readings_;
    CalculationSheet& sheet_;
    UnfilledArray<double, kQuantitySlots> values_; // set as they are read and held
};

} // namespace bolt

namespace bolt {

// Runs a check's steps on a fresh sheet and turns a fault raised on the way
// into the outcome's ending; the sheet keeps what was held before it.
// The ending the steps return is built straight into the outcome.
template <const auto& reading_order, class Steps>
CheckOutcome run_steps(const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, Steps&& steps) {
    CalculationSheet sheet;
    StepRecorder<reading_order> recorder(inputs, separator, readings, sheet);
    try {
        return CheckOutcome{steps(recorder), sheet};
    } catch (const FaultRaised& raised) {
        return CheckOutcome{raised.fault(), sheet};
    }
}

} // namespace bolt
