#include "checks/flywheel_check.h"

#include "checks/held_steps.h"

namespace bolt::flywheel {

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor&, ConfirmFiringPressure&) {
    return run_steps<kReadingOrder>(inputs, separator, readings, [&](auto& steps) -> CheckEnding {
        steps.template read<0>();
        steps.hold(kPeakTorque);
        steps.hold(kDesignTorque);
        steps.hold(kClampingForce);
        steps.hold(kJointPreload);
        const double k = steps.hold(kFactor);
        if (!is_safe(kCriterion.factor, k)) {
            return verdict_ending(false, kCriterion.verdict.unsafe_line);
        }
        VerdictLineText line = safe_line(kCriterion, k, 0.0, separator);
        const double M = steps.hold(kJointTorque);
        return verdict_ending(true, std::move(line), torque_text(M, separator));
    });
}

} // namespace bolt::flywheel
