// Flywheel bolts on the crankshaft flange: the total preload of the bolts
// against the clamping force that friction on the flange's ring needs for the
// design torque; safe from 1.7 on.
#pragma once

#include "checks/check_spec.h"
#include "checks/joint_formulas.h"

#include <array>

namespace bolt::flywheel {

using namespace formulas;

inline constexpr std::array kReadingOrder = {
    Field::MaxTorque,         Field::InstantTorqueCoefficient, Field::AdditionalLoadFactor,
    Field::FlangeDiameterA,   Field::FlangeDiameterC,          Field::FlywheelBoltDiameter,
    Field::FlywheelBoltCount, Field::FlywheelBoltProofLoad};

inline constexpr auto T = field_symbol<kReadingOrder, Field::MaxTorque>();
inline constexpr auto k_T = field_symbol<kReadingOrder, Field::InstantTorqueCoefficient>();
inline constexpr auto k_A = field_symbol<kReadingOrder, Field::AdditionalLoadFactor>();
inline constexpr auto A = field_symbol<kReadingOrder, Field::FlangeDiameterA>();
inline constexpr auto C = field_symbol<kReadingOrder, Field::FlangeDiameterC>();
inline constexpr auto d = field_symbol<kReadingOrder, Field::FlywheelBoltDiameter>();
inline constexpr auto z = field_symbol<kReadingOrder, Field::FlywheelBoltCount>();
inline constexpr auto F = field_symbol<kReadingOrder, Field::FlywheelBoltProofLoad>();

enum HeldSlot : std::size_t {
    kPeakTorqueSlot = kReadingOrder.size(),
    kDesignTorqueSlot,
    kClampingForceSlot,
    kJointPreloadSlot,
    kFactorSlot,
    kJointTorqueSlot,
};

// Friction coefficient between flywheel and flange face.
inline constexpr auto kFlangeFriction = number("0.2");
// Under uniform pressure the ring's friction radius is two thirds of
// (R³ - r³) / (R² - r²): the clamping force carries its reciprocal, 3/2.
inline constexpr auto kFrictionRadiusReciprocal = number("1.5");
static_assert(kFrictionRadiusReciprocal.value * 2 == 3,
              "the method note states the 1.5 as the reciprocal of two thirds");

// The design torque: the maximum torque with its instantaneous peak, raised by
// the additional-load factor.
inline constexpr auto kPeakTorque =
    step<kPeakTorqueSlot>("T_f", kKgfMetre, k_T* T / kNewtonsPerKgf);
inline constexpr auto kDesignTorque =
    step<kDesignTorqueSlot>("M_d", kKgfMetre, group(T / kNewtonsPerKgf + kPeakTorque.held()) * k_A);
// Normal force at which friction under uniform pressure on the ring between
// A/2 and C/2 carries M_d; the 1000 turns kgf·m into kgf·mm.
inline constexpr auto kClampingForce = step<kClampingForceSlot>(
    "W", kKgf,
    group(squared(group(C / number("2"))) - squared(group(A / number("2")))) *
        group(kFrictionRadiusReciprocal * kDesignTorque.held() / kFlangeFriction) /
        group(cubed(group(C / number("2"))) - cubed(group(A / number("2")))) *
        kMillimetresPerMetre);
inline constexpr auto kJointPreload = joint_preload_step<kJointPreloadSlot>(z, F);
inline constexpr auto kFactor =
    step<kFactorSlot>("k", kRatio, kJointPreload.held() / kClampingForce.held());
inline constexpr auto kJointTorque =
    joint_torque_step<kJointTorqueSlot>(kJointPreload.held(), z, d);

// The bound is the exact decimal 1.7. A held factor is a double; compared at
// extended precision with the extended 1.7, the double nearest 1.7 (just
// below it) fails and the next double above passes, as against the decimal
// itself. The verdict quotes the customary range from 1.7 to 2.0.
inline constexpr Criterion kCriterion{{true, false, number("1.7").value},
                                      {"飞轮螺栓安全系数为", ">1.7~2.0", "飞轮螺栓不安全!"}};

// The method the steps above carry, for the sheet that writes them out.
inline constexpr auto kMethod = method(
    note("最大瞬间扭矩 {}，设计扭矩 {}，均以 kgf·m 计。", formula_of(kPeakTorque),
         formula_of(kDesignTorque)),
    note("飞轮靠法兰端面的摩擦传递设计扭矩：摩擦系数 {}，压力在直径 A 与 C 之间的环面上均布，其摩擦"
         "半径为外、内半径立方差与平方差之比的三分之二，W 式中 {} 即其倒数；乘以 {} 将 kgf·m 化为 "
         "kgf·mm。",
         constant(kFlangeFriction), constant(kFrictionRadiusReciprocal),
         constant(kMillimetresPerMetre)),
    kPreloadNote, kTorqueNote, kNewtonsPerKgfNote, kFactorInRangeNote, kRequiredFactorSource);

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

} // namespace bolt::flywheel

namespace bolt {

inline constexpr CheckSpec kFlywheelCheck{
    CheckKind::Flywheel,
    "flywheel",
    "飞轮螺栓校核",
    flywheel::kReadingOrder,
    FormulaTable<flywheel::kPeakTorque, flywheel::kDesignTorque, flywheel::kClampingForce,
                 flywheel::kJointPreload, flywheel::kFactor, flywheel::kJointTorque>::kFormulas,
    flywheel::kCriterion,
    {Field::FlywheelBoltDiameter, Field::FlywheelBoltProofLoad},
    {nullptr, nullptr},
    flywheel::run,
    flywheel::kMethod,
};

} // namespace bolt
