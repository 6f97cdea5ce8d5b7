/*
 * Runs the head-bolt check: reads the fields, holds the factor, settles the required factor from
 * the bolt count or by asking, and passes both on for the verdict.
 */
#include "checks/head_check.h"

#include "checks/held_steps.h"

namespace bolt::head {

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor& prompt, ConfirmFiringPressure&) {
    return run_steps<kReadingOrder>(inputs, separator, readings, [&](auto& steps) -> CheckEnding {
        // Stays in force when the question ends with neither a number nor one of the two early
        // returns.
        double K = static_cast<double>(kRequiredWhenCancelled.value);
        steps.template read<0>();
        steps.hold(kPressure);
        steps.hold(kGasForce);
        steps.hold(kJointPreload);
        // The factor comes before the bolt count is looked at, so a
        // fault here ends the check before any question is asked.
        const double k = steps.hold(kFactor);

        // The count is in its slot since the read above: 4 gives 4.0 and 6 gives 3.0, while 5
        // leads to the question.
        if (const std::optional<double> customary = customary_factor(steps.value(z))) {
            K = *customary;
        } else {
            const SafetyFactorAnswer answer = prompt.ask(kRequiredFactorQuestion);
            if (answer.kind == SafetyFactorAnswer::Kind::Rejected) {
                return NoResult{NoResultReason::RejectedFactor};
            }
            if (answer.kind == SafetyFactorAnswer::Kind::NoAnswer) {
                return NoResult{NoResultReason::NoAnswer};
            }
            if (answer.kind == SafetyFactorAnswer::Kind::Number) {
                K = answer.value;
            }
        }
        // A NaN or infinite answer faults here, before the verdict.
        steps.hold_given(kRequiredFactor, K);

        return judged_ending(steps, kCriterion, k, K, kJointTorque, separator);
    });
}

} // namespace bolt::head
