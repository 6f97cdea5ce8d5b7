#include "checks/check_steps.h"
#include "checks/checks.h"
#include "checks/joint_formulas.h"
#include "checks/required_factors.h"

#include <array>

namespace bolt {

using namespace formulas;

namespace {

// The bolts are checked at 1.3 times the rated speed: an overspeed margin.
constexpr StepFormula kCheckSpeed{"n13", kRpm, "n × 1.3"};
// Inertia force of the rod group without its cap, which the bolts do not carry.
constexpr StepFormula kInertiaForce{
    "P", kKgf, "((n13 / 1000)² × 1.12 × r) × ((G_rot − G_cap) + (r / L + 1) × G_rec)"};
constexpr StepFormula kForcePerBolt{"P_b", kKgf, "P / 2"};
// The steel back of the bearing shell takes part of the preload.
constexpr StepFormula kShellLoad{"S", kKgf, "44 × t × b"};
constexpr StepFormula kShellLoadPerBolt{"S_b", kKgf, "S / 2"};
constexpr StepFormula kFactor{"k", kRatio, "(Q0 − S_b) / P_b"};

constexpr std::array kSteps = {kCheckSpeed,       kInertiaForce, kForcePerBolt, kShellLoad,
                               kShellLoadPerBolt, kBoltPreload,  kFactor,       kBoltTorque};

} // namespace

std::span<const StepFormula> conrod_steps() {
    return kSteps;
}

CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator) {
    FieldReadings readings;
    return CheckConrodBolts(inputs, separator, readings);
}

CheckOutcome CheckConrodBolts(const CheckInputs& inputs, DecimalSeparator separator,
                              FieldReadings& readings) {
    return run_steps(inputs, separator, readings, [&](StepRecorder& steps) -> CheckEnding {
        const double n = steps.read(Field::RatedSpeed);
        const double n13 = steps.hold(kCheckSpeed, n * 1.3_ext);

        const double G_rec = steps.read(Field::ReciprocatingWeight);
        const double G_rot = steps.read(Field::RodRotatingWeight);
        const double G_cap = steps.read(Field::RodCapWeight);
        const double r = steps.read(Field::CrankRadius);
        const double L = steps.read(Field::RodLength);
        const double b = steps.read(Field::BigEndShellWidth);
        const double t = steps.read(Field::BigEndShellBackThickness);
        const double d = steps.read(Field::RodBoltDiameter);
        const double F = steps.read(Field::RodBoltProofLoad);

        const Extended speed = n13 / Extended{1000};
        const Extended crank_term = speed * speed * 1.12_ext * r;
        const Extended mass_term = (Extended{G_rot} - G_cap) + (divide(r, L) + 1) * G_rec;
        const double P = steps.hold(kInertiaForce, crank_term * mass_term);
        const double P_b = steps.hold(kForcePerBolt, P / Extended{2});

        const double S = steps.hold(kShellLoad, Extended{44} * t * b);
        const double S_b = steps.hold(kShellLoadPerBolt, S / Extended{2});

        const double Q0 = steps.hold(kBoltPreload, bolt_preload(F));
        const double k = steps.hold(kFactor, divide(Extended{Q0} - S_b, P_b));

        if (!is_safe(factor_criterion(CheckKind::Conrod), k)) {
            return verdict_ending(false, "连杆螺栓不安全!");
        }
        VerdictLineText line = safe_line("连杆安全系数为", k, ">2，所以：安全!", separator);
        const double M = steps.hold(kBoltTorque, tightening_torque(Q0, d));
        return verdict_ending(true, std::move(line), torque_text(M, separator));
    });
}

} // namespace bolt
