/*
 * Picks the bolt check for a kind and gives each one only the collaborators it takes: the prompt
 * goes to the head check alone, the firing pressure confirmation to the main-bearing check alone.
 */
#include "checks/checks.h"

namespace bolt {

CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm) {
    FieldReadings readings;
    return run_check(kind, inputs, separator, readings, prompt, confirm);
}

CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, PromptSafetyFactor& prompt,
                       ConfirmFiringPressure& confirm) {
    switch (kind) {
    case CheckKind::Conrod:
        return CheckConrodBolts(inputs, separator, readings);
    case CheckKind::Head:
        return CheckHeadBolts(inputs, separator, readings, prompt);
    case CheckKind::MainBearing:
        return CheckMainBearingBolts(inputs, separator, readings, confirm);
    case CheckKind::Flywheel:
        break;
    }
    // Flywheel breaks out to here, so a kind outside the enumerators still reaches a return.
    return CheckFlywheelBolts(inputs, separator, readings);
}

} // namespace bolt
