/*
 * Runs the flywheel check as a straight sequence that asks the user nothing: read, hold, judge.
 */
#include "checks/flywheel_check.h"

#include "checks/held_steps.h"

namespace bolt::flywheel {

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor&, ConfirmFiringPressure&) {
    return run_steps<kReadingOrder>(inputs, separator, readings, [&](auto& steps) -> CheckEnding {
        steps.template read<0>();
        // Order matters: T_f feeds M_d, M_d feeds W, and W with the preload feeds k.
        steps.hold(kPeakTorque);
        steps.hold(kDesignTorque);
        steps.hold(kClampingForce);
        steps.hold(kJointPreload);
        const double k = steps.hold(kFactor);
        return judged_ending(steps, kCriterion, k, 0.0, kJointTorque, separator);
    });
}

} // namespace bolt::flywheel
