#include "checks/check_steps.h"
#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factors.h"

#include <array>

namespace bolt {

using namespace formulas;

namespace {

// Friction coefficient between flywheel and flange face.
constexpr Extended kFlangeFriction = 0.2_ext;

// The design torque: the maximum torque with its instantaneous peak, raised by
// the additional-load factor.
constexpr StepFormula kPeakTorque{"T_f", kKgfMetre, "k_T × T / 9.8"};
constexpr StepFormula kDesignTorque{"M_d", kKgfMetre, "(T / 9.8 + T_f) × k_A"};
// Normal force at which friction under uniform pressure on the ring between
// A/2 and C/2 carries M_d: the ring's friction radius is 2/3 (R³ - r³) / (R² - r²);
// the 1000 turns kgf·m into kgf·mm.
constexpr StepFormula kClampingForce{
    "W", kKgf, "((C / 2)² − (A / 2)²) × (1.5 × M_d / 0.2) / ((C / 2)³ − (A / 2)³) × 1000"};
constexpr StepFormula kFactor{"k", kRatio, "Q / W"};

constexpr std::array kSteps = {kPeakTorque,   kDesignTorque, kClampingForce,
                               kJointPreload, kFactor,       kJointTorque};

} // namespace

std::span<const StepFormula> flywheel_steps() {
    return kSteps;
}

CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    FieldReadings readings;
    return CheckFlywheelBolts(inputs, separator, readings);
}

CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                FieldReadings& readings) {
    return run_steps(inputs, separator, readings, [&](StepRecorder& steps) -> CheckEnding {
        const double T = steps.read(Field::MaxTorque);
        const double k_T = steps.read(Field::InstantTorqueCoefficient);
        const double k_A = steps.read(Field::AdditionalLoadFactor);
        const double A = steps.read(Field::FlangeDiameterA);
        const double C = steps.read(Field::FlangeDiameterC);
        const double d = steps.read(Field::FlywheelBoltDiameter);
        const double z = steps.read(Field::FlywheelBoltCount);
        const double F = steps.read(Field::FlywheelBoltProofLoad);

        // Extended from the first product on, as every other step: a product
        // of two doubles would be rounded to double inside the step.
        const double T_f = steps.hold(kPeakTorque, Extended{k_T} * T / kNewtonsPerKgf);
        const double M_d = steps.hold(kDesignTorque, (T / kNewtonsPerKgf + T_f) * k_A);

        const Extended inner = A / Extended{2};
        const Extended outer = C / Extended{2};
        const Extended squares = outer * outer - inner * inner;
        const Extended cubes = outer * outer * outer - inner * inner * inner;
        const Extended carried = squares * (1.5_ext * M_d / kFlangeFriction);
        const double W = steps.hold(kClampingForce, divide(carried, cubes) * 1000);

        const double Q = steps.hold(kJointPreload, joint_preload(z, F));
        const double k = steps.hold(kFactor, divide(Q, W));

        if (!is_safe(factor_criterion(CheckKind::Flywheel), k)) {
            return verdict_ending(false, "飞轮螺栓不安全!");
        }
        VerdictLineText line =
            safe_line("飞轮螺栓安全系数为", k, ">1.7~2.0，所以：安全!", separator);
        const double M = steps.hold(kJointTorque, tightening_torque(Q, z, d));
        return verdict_ending(true, std::move(line), torque_text(M, separator));
    });
}

} // namespace bolt
