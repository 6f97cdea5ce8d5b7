/*
 * Holds the connecting rod's steps in dependency order, as later formulas take earlier held
 * values, then judges k.
 */
#include "checks/conrod_check.h"

#include "checks/held_steps.h"

namespace bolt::conrod {

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor&, ConfirmFiringPressure&) {
    return run_steps<kReadingOrder>(inputs, separator, readings, [&](auto& steps) -> CheckEnding {
        // The check speed is held before the next field is read.
        steps.template read<0, 1>();
        // Needs only the rated speed, so a later bad field still leaves n13 on the sheet.
        steps.hold(kCheckSpeed);
        steps.template read<1>();
        steps.hold(kInertiaForce);
        steps.hold(kForcePerBolt);
        steps.hold(kShellLoad);
        steps.hold(kShellLoadPerBolt);
        steps.hold(kBoltPreload);
        const double k = steps.hold(kFactor);
        // kCriterion wants k above 2, so exactly 2 is unsafe.
        return judged_ending(steps, kCriterion, k, 0.0, kBoltTorque, separator);
    });
}

} // namespace bolt::conrod
