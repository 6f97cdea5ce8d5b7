#include "checks/checks.h"

namespace bolt {

CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm) {
    switch (kind) {
    case CheckKind::Conrod:
        return CheckConrodBolts(inputs, separator);
    case CheckKind::Head:
        return CheckHeadBolts(inputs, separator, prompt);
    case CheckKind::MainBearing:
        return CheckMainBearingBolts(inputs, separator, confirm);
    case CheckKind::Flywheel:
        break;
    }
    return CheckFlywheelBolts(inputs, separator);
}

} // namespace bolt
