#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factor.h"

namespace bolt {

using namespace formulas;

namespace {

// The firing pressure is typed in the cylinder-head group, so the designer
// confirms it before the main bearing is checked against it.
FiringPressureQuestion confirmation(const CheckInputs& inputs) {
    std::string text = "最大爆发压力值是";
    text += inputs.text(Field::FiringPressure);
    text += inputs.unit_caption();
    text += "吗?\r如果是，继续计算；\r如果否，请在光标处，输入最大爆发压力值！";
    return {std::move(text), "注意："};
}

} // namespace

CheckOutcome CheckMainBearingBolts(const CheckInputs& inputs, DecimalSeparator separator,
                                   ConfirmFiringPressure& confirm) {
    return run_steps(inputs, separator, [&](StepRecorder& steps) -> decltype(CheckOutcome::ending) {
        if (!confirm.ask(confirmation(inputs))) {
            return NoResult{};
        }

        const double typed_pressure = steps.read(Field::FiringPressure);
        const double p =
            steps.hold("p", kKgfPerMm2, firing_pressure(typed_pressure, inputs.pressure_unit()));

        const double back_width = steps.read(Field::MainShellBackWidth);
        const double back_thickness = steps.read(Field::MainShellBackThickness);
        const double z = steps.read(Field::MainBoltCount);
        const double d = steps.read(Field::MainBoltDiameter);
        const double proof_load = steps.read(Field::MainBoltProofLoad);
        const double bore = steps.read(Field::CylinderBore);

        const double P_g = steps.hold("P_g", kKgf, gas_force(bore, p));
        const double P_b = steps.hold("P_b", kKgf, divide(P_g, z * 2.0L));
        // The steel back of the bearing shell takes part of each bolt's preload.
        const double S =
            steps.hold("S", kKgf, divide(Extended{back_width} * back_thickness * 44, z));
        const double Q0 = steps.hold("Q0", kKgf, bolt_preload(proof_load));
        const double k = steps.hold("k", kRatio, divide(Extended{Q0} - S, P_b));

        if (!(k > kMainBearingRequiredFactor)) {
            return CheckResult{false, "主轴承螺栓不安全!", {}};
        }
        std::string line = safe_line("主轴承螺栓安全系数为", k, ">2.5~3.0，所以：安全!", separator);
        const double M = steps.hold("M", kNewtonMetre, tightening_torque(Q0, d));
        return CheckResult{true, std::move(line), write_fixed(M, 0, separator)};
    });
}

} // namespace bolt
