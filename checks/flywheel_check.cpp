#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factor.h"

namespace bolt {

using namespace formulas;

namespace {

// Friction coefficient between flywheel and flange face.
constexpr Extended kFlangeFriction = 0.2L;

} // namespace

CheckOutcome CheckFlywheelBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    return run_steps(inputs, separator, [&](StepRecorder& steps) -> decltype(CheckOutcome::ending) {
        const double T = steps.read(Field::MaxTorque);
        const double k_T = steps.read(Field::InstantTorqueCoefficient);
        const double k_A = steps.read(Field::AdditionalLoadFactor);
        const double A = steps.read(Field::FlangeDiameterA);
        const double C = steps.read(Field::FlangeDiameterC);
        const double d = steps.read(Field::FlywheelBoltDiameter);
        const double z = steps.read(Field::FlywheelBoltCount);
        const double proof_load = steps.read(Field::FlywheelBoltProofLoad);

        const double T_f = steps.hold("T_f", kKgfMetre, k_T * T / kNewtonsPerKgf);
        const double M_d = steps.hold("M_d", kKgfMetre, (T / kNewtonsPerKgf + T_f) * k_A);

        // Normal force at which friction under uniform pressure on the ring
        // between A/2 and C/2 carries M_d: the ring's friction radius is
        // 2/3 (R³ - r³) / (R² - r²); the 1000 turns kgf·m into kgf·mm.
        const Extended inner = A / 2.0L;
        const Extended outer = C / 2.0L;
        const Extended squares = outer * outer - inner * inner;
        const Extended cubes = outer * outer * outer - inner * inner * inner;
        const Extended carried = squares * (1.5L * M_d / kFlangeFriction);
        const double W = steps.hold("W", kKgf, divide(carried, cubes) * 1000);

        const double Q = steps.hold("Q", kKgf, joint_preload(z, proof_load));
        const double k = steps.hold("k", kRatio, divide(Q, W));

        if (k < kFlywheelRequiredFactor) {
            return CheckResult{false, "飞轮螺栓不安全!", {}};
        }
        std::string line = safe_line("飞轮螺栓安全系数为", k, ">1.7~2.0，所以：安全!", separator);
        const double M = steps.hold("M", kNewtonMetre, tightening_torque(Q, z, d));
        return CheckResult{true, std::move(line), write_fixed(M, 0, separator)};
    });
}

} // namespace bolt
