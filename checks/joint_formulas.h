// Sub-formulas that several joints share. Units: kgf for forces and weights,
// mm for lengths, kgf/mm² for pressures; proof loads come in N and torques go
// out in N·m, with 9.8 N to the kgf. Each is one step's arithmetic, evaluated
// left to right as written, beside the step it gives where the joints share
// that too; the caller holds the result.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_result.h"
#include "checks/held_steps.h"
#include "checks/number_text.h"
#include "checks/step_formula.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace bolt::formulas {

inline constexpr Extended kNewtonsPerKgf = 9.8_ext;
// Bolts are tightened to 70 % of their proof load.
inline constexpr Extended kPreloadShare = 0.7_ext;

// Units written on the calculation sheet.
inline constexpr std::string_view kKgf = "kgf";
inline constexpr std::string_view kKgfPerMm2 = "kgf/mm²";
inline constexpr std::string_view kKgfMetre = "kgf·m";
inline constexpr std::string_view kNewtonMetre = "N·m";
inline constexpr std::string_view kRpm = "rpm";
inline constexpr std::string_view kRatio = "";

// The firing pressure in kgf/mm², as typed in the unit shown.
inline constexpr StepFormula kPressureFromBar{"p", kKgfPerMm2, "1.02 × p / 100"};
inline constexpr StepFormula kPressureAsTyped{"p", kKgfPerMm2, "p"};
inline Extended firing_pressure(double typed, PressureUnit unit) {
    return unit == PressureUnit::Bar ? 1.02_ext * typed / 100 : Extended{typed};
}

constexpr const StepFormula& firing_pressure_step(PressureUnit unit) {
    return unit == PressureUnit::Bar ? kPressureFromBar : kPressureAsTyped;
}

// Holds the firing pressure in kgf/mm² from the value typed in the unit the
// toggle shows, under the step that unit has.
inline double hold_firing_pressure(StepRecorder& steps, double typed) {
    const PressureUnit unit = steps.inputs().pressure_unit();
    return steps.hold(firing_pressure_step(unit), firing_pressure(typed, unit));
}

// The steps of a joint that begins with the firing pressure, in both its units.
template <std::size_t Count> struct StepsFromPressure {
    std::array<StepFormula, Count> in_bar;
    std::array<StepFormula, Count> as_typed;

    constexpr std::span<const StepFormula> in(PressureUnit unit) const {
        return unit == PressureUnit::Bar ? std::span<const StepFormula>(in_bar) : as_typed;
    }
};

// The firing pressure's step followed by `rest`.
template <class... Steps>
constexpr StepsFromPressure<1 + sizeof...(Steps)> steps_from_pressure(const Steps&... rest) {
    return {{kPressureFromBar, rest...}, {kPressureAsTyped, rest...}};
}

// Gas force on a circular face of diameter `diameter` at pressure `pressure`.
inline Extended gas_force(double diameter, double pressure) {
    const Extended radius = diameter / Extended{2};
    return radius * radius * kExtendedPi * pressure;
}

// Preload of one bolt from its proof load in N.
inline constexpr StepFormula kBoltPreload{"Q0", kKgf, "0.7 × F / 9.8"};
inline Extended bolt_preload(double proof_load) {
    return kPreloadShare * proof_load / kNewtonsPerKgf;
}

// Preload of all `count` bolts of a joint.
inline constexpr StepFormula kJointPreload{"Q", kKgf, "0.7 × z × F / 9.8"};
inline Extended joint_preload(double count, double proof_load) {
    return kPreloadShare * count * proof_load / kNewtonsPerKgf;
}

// Tightening torque for a bolt of diameter `diameter` carrying `preload`.
inline constexpr StepFormula kBoltTorque{"M", kNewtonMetre, "0.2 × Q0 × d × 9.8 / 1000"};
inline Extended tightening_torque(double preload, double diameter) {
    return 0.2_ext * preload * diameter * kNewtonsPerKgf / 1000;
}

// The same from the preload of all `count` bolts of a joint.
inline constexpr StepFormula kJointTorque{"M", kNewtonMetre, "0.2 × Q / z × d × 9.8 / 1000"};
inline Extended tightening_torque(double total_preload, double count, double diameter) {
    return divide(0.2_ext * total_preload, count) * diameter * kNewtonsPerKgf / 1000;
}

// Writes `value` as write_fixed does onto the end of `text`.
template <std::size_t Capacity>
void append_fixed(SmallText<Capacity>& text, double value, int decimals,
                  DecimalSeparator separator) {
    std::array<char, kWrittenNumberCapacity> digits;
    text.append({digits.data(), write_fixed_to(digits.data(), value, decimals, separator)});
}

// A safe verdict: the check's prefix, the factor with two decimals, its suffix.
inline VerdictLineText safe_line(std::string_view prefix, double factor, std::string_view suffix,
                                 DecimalSeparator separator) {
    VerdictLineText line(prefix);
    append_fixed(line, factor, 2, separator);
    line.append(suffix);
    return line;
}

// The torque in whole newton-metres.
inline TorqueNumberText torque_text(double torque, DecimalSeparator separator) {
    TorqueNumberText text;
    append_fixed(text, torque, 0, separator);
    return text;
}

} // namespace bolt::formulas
