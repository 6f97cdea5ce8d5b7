// Cylinder-head bolts: the total preload of a cylinder's bolts against the gas
// force on the head's pressure face. The required factor is 4.0 for four
// bolts, 3.0 for six, and asked of the designer for any other count.
#pragma once

#include "checks/check_spec.h"
#include "checks/joint_formulas.h"

#include <array>
#include <optional>

namespace bolt::head {

using namespace formulas;

inline constexpr std::array kReadingOrder = {Field::HeadBoltProofLoad, Field::HeadBoltCount,
                                             Field::HeadPressureFaceDiameter,
                                             Field::HeadBoltDiameter, Field::FiringPressure};

inline constexpr auto F = field_symbol<kReadingOrder, Field::HeadBoltProofLoad>();
inline constexpr auto z = field_symbol<kReadingOrder, Field::HeadBoltCount>();
inline constexpr auto D_h = field_symbol<kReadingOrder, Field::HeadPressureFaceDiameter>();
inline constexpr auto d = field_symbol<kReadingOrder, Field::HeadBoltDiameter>();
inline constexpr auto typed_p = field_symbol<kReadingOrder, Field::FiringPressure>();

enum HeldSlot : std::size_t {
    kPressureSlot = kReadingOrder.size(),
    kGasForceSlot,
    kJointPreloadSlot,
    kFactorSlot,
    kRequiredFactorSlot,
    kJointTorqueSlot,
};

inline constexpr auto kPressure = firing_pressure_step<kPressureSlot>(typed_p);
// The gas force on the cylinder head's pressure face.
inline constexpr auto kGasForce =
    step<kGasForceSlot>("P_g", kKgf, gas_force(D_h, kPressure.held()));
inline constexpr auto kJointPreload = joint_preload_step<kJointPreloadSlot>(z, F);
inline constexpr auto kFactor =
    step<kFactorSlot>("k", kRatio, kJointPreload.held() / kGasForce.held());
// The required factor: customary for four and six bolts, otherwise as answered.
inline constexpr expression::Symbol<kRequiredFactorSlot> kAnswered{{}, "K"};
inline constexpr auto kRequiredFactor = step<kRequiredFactorSlot>("K", kRatio, kAnswered);
inline constexpr auto kJointTorque =
    joint_torque_step<kJointTorqueSlot>(kJointPreload.held(), z, d);

// Four and six bolts a cylinder have their customary required factors.
inline constexpr auto kFourBolts = number("4");
inline constexpr auto kRequiredWithFourBolts = number("4.0");
inline constexpr auto kSixBolts = number("6");
inline constexpr auto kRequiredWithSixBolts = number("3.0");
// Stands when the designer cancels the question: every factor above it is safe.
inline constexpr auto kRequiredWhenCancelled = number("-1.0");

// The factor customary for `bolt_count` head bolts a cylinder; none for a
// count the designer is asked about.
constexpr std::optional<double> customary_factor(double bolt_count) {
    if (bolt_count == static_cast<double>(kSixBolts.value)) {
        return static_cast<double>(kRequiredWithSixBolts.value);
    }
    if (bolt_count == static_cast<double>(kFourBolts.value)) {
        return static_cast<double>(kRequiredWithFourBolts.value);
    }
    return std::nullopt;
}

inline constexpr SafetyFactorQuestion kRequiredFactorQuestion{"请输入安全系数", "输入有错误!   ",
                                                              "注意:"};

inline constexpr Criterion kCriterion{{false, true, 0},
                                      {"缸盖螺栓安全系数为", ">", "缸盖螺栓不安全!"}};

// The method the steps above carry, for the sheet that writes them out.
inline constexpr auto kMethod = method(
    kPressureNote, kPreloadNote, kTorqueNote, kNewtonsPerKgfNote,
    note("要求安全系数按每缸螺栓数取值：{} 个取 {}，{} 个取 {}，其他数目由设计者输入（取消时保持 "
         "{}，不作判定）。",
         rule_constant(kFourBolts), rule_constant(kRequiredWithFourBolts), rule_constant(kSixBolts),
         rule_constant(kRequiredWithSixBolts), rule_constant(kRequiredWhenCancelled)),
    kRequiredFactorSource);

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

} // namespace bolt::head

namespace bolt {

inline constexpr CheckSpec kHeadCheck{
    CheckKind::Head,
    "head",
    "缸盖螺栓校核",
    head::kReadingOrder,
    FormulaTable<head::kPressure, head::kGasForce, head::kJointPreload, head::kFactor,
                 head::kRequiredFactor, head::kJointTorque>::kFormulas,
    head::kCriterion,
    {Field::HeadBoltDiameter, Field::HeadBoltProofLoad},
    {&head::kRequiredFactorQuestion, nullptr},
    head::run,
    head::kMethod,
};

} // namespace bolt
