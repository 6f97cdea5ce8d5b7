// Connecting-rod big-end bolts: the preload left in one bolt after the
// bearing shell's share, against the inertia force one bolt carries at 1.3
// times the rated speed; safe above 2.
#pragma once

#include "checks/check_spec.h"
#include "checks/joint_formulas.h"

#include <array>

namespace bolt::conrod {

using namespace formulas;

inline constexpr std::array kReadingOrder = {
    Field::RatedSpeed,        Field::ReciprocatingWeight,
    Field::RodRotatingWeight, Field::RodCapWeight,
    Field::CrankRadius,       Field::RodLength,
    Field::BigEndShellWidth,  Field::BigEndShellBackThickness,
    Field::RodBoltDiameter,   Field::RodBoltProofLoad};

inline constexpr auto n = field_symbol<kReadingOrder, Field::RatedSpeed>();
inline constexpr auto G_rec = field_symbol<kReadingOrder, Field::ReciprocatingWeight>();
inline constexpr auto G_rot = field_symbol<kReadingOrder, Field::RodRotatingWeight>();
inline constexpr auto G_cap = field_symbol<kReadingOrder, Field::RodCapWeight>();
inline constexpr auto r = field_symbol<kReadingOrder, Field::CrankRadius>();
inline constexpr auto L = field_symbol<kReadingOrder, Field::RodLength>();
inline constexpr auto b = field_symbol<kReadingOrder, Field::BigEndShellWidth>();
inline constexpr auto t = field_symbol<kReadingOrder, Field::BigEndShellBackThickness>();
inline constexpr auto d = field_symbol<kReadingOrder, Field::RodBoltDiameter>();
inline constexpr auto F = field_symbol<kReadingOrder, Field::RodBoltProofLoad>();

// The slots of the held quantities, after the fields.
enum HeldSlot : std::size_t {
    kCheckSpeedSlot = kReadingOrder.size(),
    kInertiaForceSlot,
    kForcePerBoltSlot,
    kShellLoadSlot,
    kShellLoadPerBoltSlot,
    kBoltPreloadSlot,
    kFactorSlot,
    kBoltTorqueSlot,
};

// The bolts are checked at 1.3 times the rated speed: an overspeed margin.
inline constexpr auto kOverspeed = number("1.3");
inline constexpr auto kCheckSpeed = step<kCheckSpeedSlot>("n13", kRpm, n* kOverspeed);
inline constexpr auto n13 = kCheckSpeed.held();
// Inertia force of the rod group without its cap, which the bolts do not carry.
inline constexpr auto kInertiaForce =
    step<kInertiaForceSlot>("P", kKgf,
                            group(squared(group(n13 / number("1000"))) * number("1.12") * r) *
                                group(group(G_rot - G_cap) + group(r / L + number("1")) * G_rec));
inline constexpr auto kForcePerBolt =
    step<kForcePerBoltSlot>("P_b", kKgf, kInertiaForce.held() / number("2"));
// The steel back of the bearing shell takes part of the preload.
inline constexpr auto kShellLoad = step<kShellLoadSlot>("S", kKgf, kShellBackLoad* t* b);
inline constexpr auto kShellLoadPerBolt =
    step<kShellLoadPerBoltSlot>("S_b", kKgf, kShellLoad.held() / number("2"));
inline constexpr auto kBoltPreload = bolt_preload_step<kBoltPreloadSlot>(F);
inline constexpr auto kFactor = step<kFactorSlot>(
    "k", kRatio, group(kBoltPreload.held() - kShellLoadPerBolt.held()) / kForcePerBolt.held());
inline constexpr auto kBoltTorque = bolt_torque_step<kBoltTorqueSlot>(kBoltPreload.held(), d);

inline constexpr Criterion kCriterion{{false, false, number("2").value},
                                      {"连杆安全系数为", ">2", "连杆螺栓不安全!"}};

// The method the steps above carry, for the sheet that writes them out.
inline constexpr auto kMethod =
    method(note("校核转速取标定转速的 {} 倍（超速裕量）。", constant(kOverspeed)),
           note("惯性力不计连杆盖：螺栓不承受连杆盖自身的惯性力。"),
           note("轴瓦钢背承担一部分预紧力：{}，钢背每 mm² 承载 {} kgf，每个螺栓分担一半。",
                formula_of(kShellLoad), constant(kShellBackLoad)),
           kPreloadNote, kTorqueNote, kNewtonsPerKgfNote, kFixedFactorNote, kRequiredFactorSource);

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

} // namespace bolt::conrod

namespace bolt {

inline constexpr CheckSpec kConrodCheck{
    CheckKind::Conrod,
    "conrod",
    "连杆螺栓校核",
    conrod::kReadingOrder,
    FormulaTable<conrod::kCheckSpeed, conrod::kInertiaForce, conrod::kForcePerBolt,
                 conrod::kShellLoad, conrod::kShellLoadPerBolt, conrod::kBoltPreload,
                 conrod::kFactor, conrod::kBoltTorque>::kFormulas,
    conrod::kCriterion,
    {Field::RodBoltDiameter, Field::RodBoltProofLoad},
    {nullptr, nullptr},
    conrod::run,
    conrod::kMethod,
};

} // namespace bolt
