// Main-bearing cap bolts: the firing pressure is confirmed first; then the
// preload left in one bolt after the shell's share, against that bolt's share
// of the gas force on the piston; safe above 2.5.
#pragma once

#include "checks/check_spec.h"
#include "checks/joint_formulas.h"

#include <array>

namespace bolt::main_bearing {

using namespace formulas;

inline constexpr std::array kReadingOrder = {
    Field::FiringPressure, Field::MainShellBackWidth, Field::MainShellBackThickness,
    Field::MainBoltCount,  Field::MainBoltDiameter,   Field::MainBoltProofLoad,
    Field::CylinderBore};

inline constexpr auto typed_p = field_symbol<kReadingOrder, Field::FiringPressure>();
inline constexpr auto B = field_symbol<kReadingOrder, Field::MainShellBackWidth>();
inline constexpr auto t = field_symbol<kReadingOrder, Field::MainShellBackThickness>();
inline constexpr auto z = field_symbol<kReadingOrder, Field::MainBoltCount>();
inline constexpr auto d = field_symbol<kReadingOrder, Field::MainBoltDiameter>();
inline constexpr auto F = field_symbol<kReadingOrder, Field::MainBoltProofLoad>();
inline constexpr auto D = field_symbol<kReadingOrder, Field::CylinderBore>();

enum HeldSlot : std::size_t {
    kPressureSlot = kReadingOrder.size(),
    kGasForceSlot,
    kForcePerBoltSlot,
    kShellLoadSlot,
    kBoltPreloadSlot,
    kFactorSlot,
    kBoltTorqueSlot,
};

inline constexpr auto kPressure = firing_pressure_step<kPressureSlot>(typed_p);
// The gas force on the piston, shared by the cap's bolts.
inline constexpr auto kGasForce = step<kGasForceSlot>("P_g", kKgf, gas_force(D, kPressure.held()));
inline constexpr auto kForcePerBolt =
    step<kForcePerBoltSlot>("P_b", kKgf, kGasForce.held() / group(z * number("2")));
// The steel back of the bearing shell takes part of each bolt's preload.
inline constexpr auto kShellLoad = step<kShellLoadSlot>("S", kKgf, B* t* kShellBackLoad / z);
inline constexpr auto kBoltPreload = bolt_preload_step<kBoltPreloadSlot>(F);
inline constexpr auto kFactor = step<kFactorSlot>(
    "k", kRatio, group(kBoltPreload.held() - kShellLoad.held()) / kForcePerBolt.held());
inline constexpr auto kBoltTorque = bolt_torque_step<kBoltTorqueSlot>(kBoltPreload.held(), d);

// The firing pressure is typed in the cylinder-head group, so the designer
// confirms it before the main bearing is checked against it.
FiringPressureQuestion confirmation(const CheckInputs& inputs);

inline constexpr Criterion kCriterion{{false, false, number("2.5").value},
                                      {"主轴承螺栓安全系数为", ">2.5~3.0", "主轴承螺栓不安全!"}};

// The method the steps above carry, for the sheet that writes them out.
inline constexpr auto kMethod = method(
    kPressureNote,
    note("主轴瓦钢背承担一部分预紧力：{}，钢背每 mm² 承载 {} kgf。", formula_of(kShellLoad),
         constant(kShellBackLoad)),
    kPreloadNote, kTorqueNote, kNewtonsPerKgfNote, kFactorInRangeNote, kRequiredFactorSource);

CheckOutcome run(const CheckInputs& inputs, DecimalSeparator separator, FieldReadings& readings,
                 PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

} // namespace bolt::main_bearing

namespace bolt {

inline constexpr CheckSpec kMainBearingCheck{
    CheckKind::MainBearing,
    "main-bearing",
    "主轴承螺栓校核",
    main_bearing::kReadingOrder,
    FormulaTable<main_bearing::kPressure, main_bearing::kGasForce, main_bearing::kForcePerBolt,
                 main_bearing::kShellLoad, main_bearing::kBoltPreload, main_bearing::kFactor,
                 main_bearing::kBoltTorque>::kFormulas,
    main_bearing::kCriterion,
    {Field::MainBoltDiameter, Field::MainBoltProofLoad},
    {nullptr, main_bearing::confirmation},
    main_bearing::run,
    main_bearing::kMethod,
};

} // namespace bolt
