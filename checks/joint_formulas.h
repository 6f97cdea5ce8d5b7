// Sub-formulas that several joints share. Units: kgf for forces and weights,
// mm for lengths, kgf/mm² for pressures; proof loads come in N and torques go
// out in N·m, with 9.8 N to the kgf. Each builds one step's expression over
// the symbols a joint gives it; the joint holds the step.
#pragma once

#include "checks/check_result.h"
#include "checks/check_spec.h"
#include "checks/method_note.h"
#include "checks/number_text.h"
#include "checks/step_expression.h"

#include <array>
#include <string_view>
#include <utility>

namespace bolt::formulas {

inline constexpr auto kNewtonsPerKgf = number("9.8");
inline constexpr auto kNewtonsPerKgfNote =
    note("每 kgf 合 {} N：保证载荷以 N 输入，力与重量以 kgf 计，扭紧力矩以 N·m 给出。",
         constant(kNewtonsPerKgf));
// Bolts are tightened to 70 % of their proof load.
inline constexpr auto kPreloadShare = number("0.7");
inline constexpr auto kPreloadNote = note("螺栓预紧力取保证载荷的 {} %（系数 {}），换算为 kgf。",
                                          percent(kPreloadShare), constant(kPreloadShare));
// The millimetres of a metre, between kgf·mm and kgf·m or N·m.
inline constexpr auto kMillimetresPerMetre = number("1000");
// The steel back of a bearing shell carries 44 kgf on each mm² of it.
inline constexpr auto kShellBackLoad = number("44");
// Where every joint's required factor comes from.
inline constexpr auto kRequiredFactorSource =
    note("要求安全系数按本程序标题所据的柴油机设计计算方法取值。");
// How a check with a fixed required factor states it.
inline constexpr auto kFixedFactorNote =
    note("要求安全系数 {}（{}）。", kRequiredFactorPart, kCriterionPart);
inline constexpr auto kFactorInRangeNote =
    note("要求安全系数 {}（{}，习惯范围 {}）。", kRequiredFactorPart, kCriterionPart,
         kCustomaryRangePart);

// Units written on the calculation sheet.
inline constexpr std::string_view kKgf = "kgf";
inline constexpr std::string_view kKgfPerMm2 = "kgf/mm²";
inline constexpr std::string_view kKgfMetre = "kgf·m";
inline constexpr std::string_view kNewtonMetre = "N·m";
inline constexpr std::string_view kRpm = "rpm";
inline constexpr std::string_view kRatio = "";

// The firing pressure in kgf/mm², as typed in the unit shown: converted from
// bar, taken as it is in kgf/mm². The sheet names the typed pressure p_max,
// the one held in kgf/mm² p.
inline constexpr std::string_view kPressureSymbol = "p";
inline constexpr auto kPressureNote =
    note("最大爆发压力 p_max 以 bar 输入时按 {} 化为 kgf/mm²，以 kgf/mm² 输入时 {}。",
         formula_named(kPressureSymbol, PressureUnit::Bar),
         formula_named(kPressureSymbol, PressureUnit::KgfPerMm2));
template <std::size_t Slot, class Pressure> consteval auto firing_pressure_step(Pressure p) {
    return step<Slot>(kPressureSymbol, kKgfPerMm2,
                      by_pressure_unit(number("1.02") * p / number("100"), p));
}

// Gas force on a circular face of diameter `diameter` at pressure `p`.
template <class Diameter, class Pressure> consteval auto gas_force(Diameter diameter, Pressure p) {
    return squared(group(diameter / number("2"))) * kPi * p;
}

// Preload of one bolt from its proof load F in N.
template <std::size_t Slot, class ProofLoad> consteval auto bolt_preload_step(ProofLoad F) {
    return step<Slot>("Q0", kKgf, kPreloadShare * F / kNewtonsPerKgf);
}

// Preload of all z bolts of a joint.
template <std::size_t Slot, class Count, class ProofLoad>
consteval auto joint_preload_step(Count z, ProofLoad F) {
    return step<Slot>("Q", kKgf, kPreloadShare * z * F / kNewtonsPerKgf);
}

// The tightening torque of a bolt: the torque coefficient times its preload
// and its diameter, in kgf·mm, then in N·m.
inline constexpr std::string_view kTorqueSymbol = "M";
inline constexpr auto kTorqueCoefficient = number("0.2");
inline constexpr auto kTorqueNote =
    note("扭紧力矩按 {} 计，{} 为扭矩系数；乘以 {}、除以 {} 将 kgf·mm 化为 N·m。",
         formula_named(kTorqueSymbol), constant(kTorqueCoefficient), constant(kNewtonsPerKgf),
         constant(kMillimetresPerMetre));

// For a bolt of diameter d carrying the preload Q0.
template <std::size_t Slot, class Preload, class Diameter>
consteval auto bolt_torque_step(Preload Q0, Diameter d) {
    return step<Slot>(kTorqueSymbol, kNewtonMetre,
                      kTorqueCoefficient * Q0 * d * kNewtonsPerKgf / kMillimetresPerMetre);
}

// The same from the preload Q of all z bolts of a joint.
template <std::size_t Slot, class Preload, class Count, class Diameter>
consteval auto joint_torque_step(Preload Q, Count z, Diameter d) {
    return step<Slot>(kTorqueSymbol, kNewtonMetre,
                      kTorqueCoefficient * Q / z * d * kNewtonsPerKgf / kMillimetresPerMetre);
}

// Writes `value` as write_fixed does onto the end of `text`.
template <std::size_t Capacity>
void append_fixed(SmallText<Capacity>& text, double value, int decimals,
                  DecimalSeparator separator) {
    std::array<char, kWrittenNumberCapacity> digits;
    text.append({digits.data(), write_fixed_to(digits.data(), value, decimals, separator)});
}

// A safe verdict line: the prefix, k with two decimals, the threshold as the
// criterion quotes it (with the held K in one decimal after it where k is
// judged against K), and the ending.
inline VerdictLineText safe_line(const Criterion& criterion, double k, double held_K,
                                 DecimalSeparator separator) {
    VerdictLineText line(criterion.verdict.safe_prefix);
    append_fixed(line, k, 2, separator);
    line.append(criterion.verdict.threshold);
    if (criterion.factor.against_held_K) {
        append_fixed(line, held_K, 1, separator);
    }
    line.append(kSafeEnding);
    return line;
}

// The torque in whole newton-metres.
inline TorqueNumberText torque_text(double torque, DecimalSeparator separator) {
    TorqueNumberText text;
    append_fixed(text, torque, 0, separator);
    return text;
}

// How a check ends once its factor k is held: not safe, or the safe line and
// then the tightening torque, which is held only for a joint that holds.
template <class Steps, class TorqueStep>
CheckEnding judged_ending(Steps& steps, const Criterion& criterion, double k, double held_K,
                          const TorqueStep& torque, DecimalSeparator separator) {
    if (!is_safe(criterion.factor, k, held_K)) {
        return verdict_ending(false, criterion.verdict.unsafe_line);
    }
    VerdictLineText line = safe_line(criterion, k, held_K, separator);
    const double M = steps.hold(torque);
    return verdict_ending(true, std::move(line), torque_text(M, separator));
}

} // namespace bolt::formulas
