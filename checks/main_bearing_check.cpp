#include "checks/check_steps.h"
#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factors.h"

namespace bolt {

using namespace formulas;

namespace {

// The firing pressure is typed in the cylinder-head group, so the designer
// confirms it before the main bearing is checked against it.
FiringPressureQuestion confirmation(const CheckInputs& inputs) {
    FiringPressureQuestion question{"最大爆发压力值是", "注意："};
    question.text.append(inputs.text(Field::FiringPressure));
    question.text.append(inputs.unit_caption());
    question.text.append("吗?\r如果是，继续计算；\r如果否，请在光标处，输入最大爆发压力值！");
    return question;
}

// The gas force on the piston, shared by the cap's bolts.
constexpr StepFormula kGasForce{"P_g", kKgf, "(D / 2)² × π × p"};
constexpr StepFormula kForcePerBolt{"P_b", kKgf, "P_g / (z × 2)"};
// The steel back of the bearing shell takes part of each bolt's preload.
constexpr StepFormula kShellLoad{"S", kKgf, "B × t × 44 / z"};
constexpr StepFormula kFactor{"k", kRatio, "(Q0 − S) / P_b"};

constexpr auto kSteps =
    steps_from_pressure(kGasForce, kForcePerBolt, kShellLoad, kBoltPreload, kFactor, kBoltTorque);

} // namespace

std::span<const StepFormula> main_bearing_steps(PressureUnit unit) {
    return kSteps.in(unit);
}

CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   ConfirmFiringPressure& confirm) {
    FieldReadings readings;
    return CheckMainBearingBolts(inputs, separator, readings, confirm);
}

CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   FieldReadings& readings, ConfirmFiringPressure& confirm) {
    return run_steps(inputs, separator, readings, [&](StepRecorder& steps) -> CheckEnding {
        if (!confirm.ask(confirmation(inputs))) {
            return NoResult{};
        }

        const double typed_pressure = steps.read(Field::FiringPressure);
        const double p = hold_firing_pressure(steps, typed_pressure);

        const double B = steps.read(Field::MainShellBackWidth);
        const double t = steps.read(Field::MainShellBackThickness);
        const double z = steps.read(Field::MainBoltCount);
        const double d = steps.read(Field::MainBoltDiameter);
        const double F = steps.read(Field::MainBoltProofLoad);
        const double D = steps.read(Field::CylinderBore);

        const double P_g = steps.hold(kGasForce, gas_force(D, p));
        const double P_b = steps.hold(kForcePerBolt, divide(P_g, z * Extended{2}));
        const double S = steps.hold(kShellLoad, divide(Extended{B} * t * 44, z));
        const double Q0 = steps.hold(kBoltPreload, bolt_preload(F));
        const double k = steps.hold(kFactor, divide(Extended{Q0} - S, P_b));

        if (!is_safe(factor_criterion(CheckKind::MainBearing), k)) {
            return verdict_ending(false, "主轴承螺栓不安全!");
        }
        VerdictLineText line =
            safe_line("主轴承螺栓安全系数为", k, ">2.5~3.0，所以：安全!", separator);
        const double M = steps.hold(kBoltTorque, tightening_torque(Q0, d));
        return verdict_ending(true, std::move(line), torque_text(M, separator));
    });
}

} // namespace bolt
