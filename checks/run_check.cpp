#include "checks/check_specs.h"
#include "checks/checks.h"

#include <stdexcept>

namespace bolt {
namespace {

// The questions of a check that asks none: asking one is a programming fault.
struct NoQuestions final : PromptSafetyFactor, ConfirmFiringPressure {
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override { throw unasked(); }
    bool ask(const FiringPressureQuestion&) override { throw unasked(); }
    // Returns the exception instead of throwing it, so each ask ends in a throw expression and
    // needs no answer to return.
    static std::logic_error unasked() {
        return std::logic_error("a check asked a question its declaration does not name");
    }
};

} // namespace

CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       FieldReadings& readings, PromptSafetyFactor& prompt,
                       ConfirmFiringPressure& confirm) {
    return check_spec(kind).run(inputs, separator, readings, prompt, confirm);
}

CheckOutcome run_check(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm) {
    // These readings end with this call; a caller that needs them afterwards passes its own to the
    // overload above.
    FieldReadings readings;
    return run_check(kind, inputs, separator, readings, prompt, confirm);
}

CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    NoQuestions none;
    // One object fills both parameters because NoQuestions derives from both interfaces.
    return run_check(CheckKind::Conrod, inputs, separator, none, none);
}

CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            PromptSafetyFactor& prompt) {
    NoQuestions none;
    return run_check(CheckKind::Head, inputs, separator, prompt, none);
}

CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   ConfirmFiringPressure& confirm) {
    NoQuestions none;
    // Only the pressure question reaches the caller; asking for a factor here throws
    // std::logic_error.
    return run_check(CheckKind::MainBearing, inputs, separator, none, confirm);
}

CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    NoQuestions none;
    return run_check(CheckKind::Flywheel, inputs, separator, none, none);
}

} // namespace bolt
