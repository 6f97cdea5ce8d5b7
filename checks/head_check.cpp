/*
 * Computes the cylinder-head check: total bolt preload over gas force gives k, which is then
 * judged against a required factor K. K comes from the bolt count where that has a customary
 * value, and otherwise from the user through the prompt. The steps run in run_steps, and the early
 * returns leave the sheet with only what was held up to then.
 */
#include "checks/check_steps.h"
#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factors.h"

namespace bolt {

using namespace formulas;

namespace {

constexpr SafetyFactorQuestion kRequiredFactorQuestion{"请输入安全系数", "输入有错误!   ", "注意:"};

// The gas force on the cylinder head's pressure face.
constexpr StepFormula kGasForce{"P_g", kKgf, "(D_h / 2)² × π × p"};
constexpr StepFormula kFactor{"k", kRatio, "Q / P_g"};
constexpr StepFormula kRequiredFactor{"K", kRatio, "K"};

constexpr auto kSteps =
    steps_from_pressure(kGasForce, kJointPreload, kFactor, kRequiredFactor, kJointTorque);

} // namespace

std::span<const StepFormula> head_steps(PressureUnit unit) {
    return kSteps.in(unit);
}

CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            PromptSafetyFactor& prompt) {
    FieldReadings readings;
    return CheckHeadBolts(inputs, separator, readings, prompt);
}

CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            FieldReadings& readings, PromptSafetyFactor& prompt) {
    return run_steps(inputs, separator, readings, [&](StepRecorder& steps) -> CheckEnding {
        // Stays in force when the prompt's answer is neither a number nor a rejection.
        double K = kHeadRequiredWhenCancelled;

        const double F = steps.read(Field::HeadBoltProofLoad);
        const double z = steps.read(Field::HeadBoltCount);
        const double D_h = steps.read(Field::HeadPressureFaceDiameter);
        const double d = steps.read(Field::HeadBoltDiameter);
        const double typed_pressure = steps.read(Field::FiringPressure);

        const double p = hold_firing_pressure(steps, typed_pressure);
        // For D_h = 100 and 100 bar, p is 1.02 and P_g about 8011 kgf; a Q of 40000 then gives k
        // of about 4.99.
        const double P_g = steps.hold(kGasForce, gas_force(D_h, p));
        const double Q = steps.hold(kJointPreload, joint_preload(z, F));
        // The factor comes before the bolt count is looked at, so a fault here
        // ends the check before any question is asked.
        const double k = steps.hold(kFactor, divide(Q, P_g));

        if (const std::optional<double> customary = customary_head_factor(z)) {
            K = *customary;
        } else {
            const SafetyFactorAnswer answer = prompt.ask(kRequiredFactorQuestion);
            if (answer.kind == SafetyFactorAnswer::Kind::Rejected) {
                // Ends without a verdict; the sheet keeps the working up to k but no K.
                return NoResult{};
            }
            if (answer.kind == SafetyFactorAnswer::Kind::Number) {
                K = answer.value;
            }
        }
        // Held only once K is settled, so the sheet shows the factor actually used, whether
        // customary, typed or the one for a cancelled question.
        steps.hold(kRequiredFactor, K);

        if (!is_safe(factor_criterion(CheckKind::Head), k, K)) {
            return verdict_ending(false, "缸盖螺栓不安全!");
        }
        // The verdict above uses k unrounded, while the line shows two decimals: 4.004 against 4.0
        // reads "4.00>4.0".
        VerdictLineText line("缸盖螺栓安全系数为");
        append_fixed(line, k, 2, separator);
        line.append(">");
        append_fixed(line, K, 1, separator);
        line.append("，所以：安全!");
        const double M = steps.hold(kJointTorque, tightening_torque(Q, z, d));
        return verdict_ending(true, std::move(line), torque_text(M, separator));
    });
}

} // namespace bolt
