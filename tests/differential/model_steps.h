// What the modelled checks share: reading a field by the reference reader,
// dividing with the faults a zero divisor makes, and holding a step's value as
// a double. A fault is thrown and turned into the run's ending by run_model.
#pragma once

#include "checks/extended.h"
#include "tests/differential/check_model.h"

#include <string_view>

namespace bolt::differential {

struct ModelFault {
    FaultKind kind;
    std::string message;
};

class ModelSteps {
public:
    ModelSteps(const CheckInputs& inputs, std::string_view separator, ModelOutcome& outcome)
        : inputs_(inputs), separator_(separator), outcome_(outcome) {}

    double read(Field field) const;
    Extended divide(Extended numerator, Extended denominator) const;
    double hold(std::string_view symbol, Extended value);

    const CheckInputs& inputs() const { return inputs_; }
    std::string_view separator() const { return separator_; }
    bool pressure_in_bar() const { return inputs_.unit_caption() == "Bar"; }

    // The one-line verdicts: the factor with two decimals, a torque in whole N·m.
    std::string factor_text(double factor, int decimals) const;
    std::string torque_text(double torque) const;

private:
    const CheckInputs& inputs_;
    std::string_view separator_;
    ModelOutcome& outcome_;
};

ModelOutcome conrod_model(const CheckInputs& inputs, std::string_view separator);
ModelOutcome head_model(const CheckInputs& inputs, std::string_view separator,
                        const Answers& answers);
ModelOutcome main_bearing_model(const CheckInputs& inputs, std::string_view separator,
                                const Answers& answers);
ModelOutcome flywheel_model(const CheckInputs& inputs, std::string_view separator);

// Runs `steps` against a fresh outcome; a ModelFault becomes its ending.
template <class Steps>
ModelOutcome run_model(const CheckInputs& inputs, std::string_view separator, Steps&& steps) {
    ModelOutcome outcome;
    ModelSteps model(inputs, separator, outcome);
    try {
        steps(model, outcome);
    } catch (const ModelFault& fault) {
        outcome.ending = ModelOutcome::Ending::Fault;
        outcome.fault_kind = fault.kind;
        outcome.fault_message = fault.message;
    }
    return outcome;
}

} // namespace bolt::differential
