#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factor.h"

namespace bolt {

using namespace formulas;

CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    return run_steps(inputs, separator, [&](StepRecorder& steps) -> decltype(CheckOutcome::ending) {
        // The bolts are checked at 1.3 times the rated speed: an overspeed margin.
        const double n = steps.read(Field::RatedSpeed);
        const double n13 = steps.hold("n13", kRpm, n * 1.3L);

        const double reciprocating = steps.read(Field::ReciprocatingWeight);
        const double rotating = steps.read(Field::RodRotatingWeight);
        const double cap = steps.read(Field::RodCapWeight);
        const double r = steps.read(Field::CrankRadius);
        const double length = steps.read(Field::RodLength);
        const double shell_width = steps.read(Field::BigEndShellWidth);
        const double shell_back = steps.read(Field::BigEndShellBackThickness);
        const double d = steps.read(Field::RodBoltDiameter);
        const double proof_load = steps.read(Field::RodBoltProofLoad);

        // Inertia force of the rod group without its cap, which the bolts do not carry.
        const Extended speed = n13 / 1000.0L;
        const Extended crank_term = speed * speed * 1.12L * r;
        const Extended mass_term =
            (Extended{rotating} - cap) + (divide(r, length) + 1) * reciprocating;
        const double P = steps.hold("P", kKgf, crank_term * mass_term);
        const double P_b = steps.hold("P_b", kKgf, P / 2.0L);

        // The steel back of the bearing shell takes part of the preload.
        const double S = steps.hold("S", kKgf, 44.0L * shell_back * shell_width);
        const double S_b = steps.hold("S_b", kKgf, S / 2.0L);

        const double Q0 = steps.hold("Q0", kKgf, bolt_preload(proof_load));
        const double k = steps.hold("k", kRatio, divide(Extended{Q0} - S_b, P_b));

        if (!(k > kConrodRequiredFactor)) {
            return CheckResult{false, "连杆螺栓不安全!", {}};
        }
        std::string line = safe_line("连杆安全系数为", k, ">2，所以：安全!", separator);
        const double M = steps.hold("M", kNewtonMetre, tightening_torque(Q0, d));
        return CheckResult{true, std::move(line), write_fixed(M, 0, separator)};
    });
}

} // namespace bolt
