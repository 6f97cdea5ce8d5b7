#include "checks/checks.h"
#include "checks/joint_formulas.h"

namespace bolt {

using namespace formulas;

namespace {

constexpr SafetyFactorQuestion kRequiredFactorQuestion{"请输入安全系数", "输入有错误!   ", "注意:"};

// Four and six bolts a cylinder have their customary required factors; for any
// other count the designer says what is required.
constexpr double kRequiredWithFourBolts = 4.0;
constexpr double kRequiredWithSixBolts = 3.0;
// Stands when the designer cancels the question: every factor above it is safe.
constexpr double kRequiredWhenCancelled = -1.0;

} // namespace

CheckOutcome CheckHeadBolts(const CheckInputs& inputs, DecimalSeparator separator,
                            PromptSafetyFactor& prompt) {
    return run_steps(inputs, separator, [&](StepRecorder& steps) -> decltype(CheckOutcome::ending) {
        double K = kRequiredWhenCancelled;

        const double proof_load = steps.read(Field::HeadBoltProofLoad);
        const double z = steps.read(Field::HeadBoltCount);
        const double face_diameter = steps.read(Field::HeadPressureFaceDiameter);
        const double d = steps.read(Field::HeadBoltDiameter);
        const double typed_pressure = steps.read(Field::FiringPressure);

        const double p =
            steps.hold("p", kKgfPerMm2, firing_pressure(typed_pressure, inputs.pressure_unit()));
        const double P_g = steps.hold("P_g", kKgf, gas_force(face_diameter, p));
        const double Q = steps.hold("Q", kKgf, joint_preload(z, proof_load));
        // The factor comes before the bolt count is looked at, so a fault here
        // ends the check before any question is asked.
        const double k = steps.hold("k", kRatio, divide(Q, P_g));

        if (z == 6) {
            K = kRequiredWithSixBolts;
        } else if (z == 4) {
            K = kRequiredWithFourBolts;
        } else {
            const SafetyFactorAnswer answer = prompt.ask(kRequiredFactorQuestion);
            if (answer.kind == SafetyFactorAnswer::Kind::Rejected) {
                return NoResult{};
            }
            if (answer.kind == SafetyFactorAnswer::Kind::Number) {
                K = answer.value;
            }
        }
        steps.hold("K", kRatio, K);

        if (!(k > K)) {
            return CheckResult{false, "缸盖螺栓不安全!", {}};
        }
        std::string line = "缸盖螺栓安全系数为" + write_fixed(k, 2, separator) + ">" +
                           write_fixed(K, 1, separator) + "，所以：安全!";
        const double M = steps.hold("M", kNewtonMetre, tightening_torque(Q, z, d));
        return CheckResult{true, std::move(line), write_fixed(M, 0, separator)};
    });
}

} // namespace bolt
