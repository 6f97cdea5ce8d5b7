/*
 * Confirms the firing pressure, then holds steps that feed one another up to the factor and its
 * verdict; declining ends the run with no step held.
 */
#include "checks/main_bearing_check.h"

#include "checks/held_steps.h"

namespace bolt::main_bearing {

FiringPressureQuestion confirmation(const CheckInputs& inputs) {
    FiringPressureQuestion question{"最大爆发压力值是", "注意："};
    question.text.append(inputs.text(Field::FiringPressure));
    question.text.append(inputs.unit_caption());
    question.text.append("吗?\r如果是，继续计算；\r如果否，请在光标处，输入最大爆发压力值！");
    return question;
}

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor&, ConfirmFiringPressure& confirm) {
    return run_steps<kReadingOrder>(inputs, separator, readings, [&](auto& steps) -> CheckEnding {
        if (!confirm.ask(confirmation(inputs))) {
            return NoResult{NoResultReason::Declined};
        }
        // Converting the pressure needs field 0 alone; the gas force needs the bore too.
        steps.template read<0, 1>();
        steps.hold(kPressure);
        steps.template read<1>();
        steps.hold(kGasForce);
        steps.hold(kForcePerBolt);
        steps.hold(kShellLoad);
        steps.hold(kBoltPreload);
        // The default texts, in bar, give about (9286 - 1331) / 2399 = 3.32, above 2.5.
        const double k = steps.hold(kFactor);
        // This check holds no K, so 0.0 just fills the parameter.
        return judged_ending(steps, kCriterion, k, 0.0, kBoltTorque, separator);
    });
}

} // namespace bolt::main_bearing
