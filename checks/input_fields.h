// The 29 input fields of the window: the one table that the window, the
// command line and the tests take captions, units, default texts and symbols from.
//
// The defaults are the values of one reference engine, so that every check can
// run as soon as the window opens.
#pragma once

#include "checks/check_kind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace bolt {

enum class Field : std::uint8_t {
    RatedSpeed,               // Edit1
    ReciprocatingWeight,      // Edit2
    RodRotatingWeight,        // Edit3
    RodCapWeight,             // Edit4
    CrankRadius,              // Edit5
    RodLength,                // Edit6
    BigEndShellWidth,         // Edit7
    BigEndShellBackThickness, // Edit8
    RodBoltDiameter,          // Edit9
    RodBoltProofLoad,         // Edit10
    FiringPressure,           // Edit12, read by the head and the main-bearing checks
    HeadPressureFaceDiameter, // Edit13
    HeadBoltCount,            // Edit14
    HeadBoltDiameter,         // Edit15
    HeadBoltProofLoad,        // Edit16
    MainShellBackWidth,       // Edit17
    MainShellBackThickness,   // Edit18
    MainBoltCount,            // Edit19
    MainBoltDiameter,         // Edit20
    MainBoltProofLoad,        // Edit21
    CylinderBore,             // Edit22
    MaxTorque,                // Edit23
    InstantTorqueCoefficient, // Edit25
    AdditionalLoadFactor,     // Edit26
    FlangeDiameterA,          // Edit27
    FlangeDiameterC,          // Edit28
    FlywheelBoltDiameter,     // Edit30
    FlywheelBoltCount,        // Edit31
    FlywheelBoltProofLoad,    // Edit32
};

constexpr std::size_t field_index(Field field) {
    return static_cast<std::size_t>(field);
}

struct InputField {
    Field field;
    std::string_view control_name; // the window's edit box
    std::string_view caption;      // the label beside it
    std::string_view unit_caption; // empty where no fixed unit stands beside the field
    std::string_view default_text;
    std::string_view symbol;   // the symbol under which the check's formulas use it
    std::string_view quantity; // what it is, for help texts and reports
    // The firing pressure's unit is not fixed: beside it stands the
    // pressure-unit toggle, whose caption is one of kPressureUnitCaptions.
    bool unit_is_pressure_toggle = false;
    // The unit of the quantity where the window shows none beside the field
    // although the quantity has one; empty where the caption says it, or the
    // quantity is a count or a ratio.
    std::string_view physical_unit = {};
};

// The captions of the pressure-unit toggle, bar first: the toggle starts at "Bar".
inline constexpr std::array<std::string_view, 2> kPressureUnitCaptions = {"Bar", "kgf/mm2"};

inline constexpr auto kInputFields = std::to_array<InputField>({
    {Field::RatedSpeed, "Edit1", "标定转速", "rpm", "3200", "n", "rated engine speed"},
    {Field::ReciprocatingWeight, "Edit2", "连杆往复重量", "kgf", "1.957", "G_rec",
     "reciprocating weight"},
    {Field::RodRotatingWeight, "Edit3", "连杆旋转重量", "kgf", "1.205", "G_rot",
     "rotating weight of the connecting rod"},
    {Field::RodCapWeight, "Edit4", "连杆盖重量", "kgf", "0.439", "G_cap", "weight of the rod cap"},
    {Field::CrankRadius, "Edit5", "曲柄半径", "mm", "52.5", "r", "crank radius"},
    {Field::RodLength, "Edit6", "连杆长度", "mm", "184", "L", "connecting-rod length"},
    {Field::BigEndShellWidth, "Edit7", "轴瓦宽度", "mm", "29.5", "b",
     "big-end bearing shell width"},
    {Field::BigEndShellBackThickness, "Edit8", "钢背厚度", "mm", "1.7", "t",
     "steel-back thickness of the big-end shell"},
    {Field::RodBoltDiameter, "Edit9", "连杆螺栓直径", "mm", "12", "d",
     "connecting-rod bolt diameter"},
    {Field::RodBoltProofLoad, "Edit10", "螺栓保证载荷", "N", "76400", "F",
     "proof load of one connecting-rod bolt"},
    {Field::FiringPressure, "Edit12", "最大爆发压力", "", "130", "p",
     "maximum firing pressure, in the unit shown beside it", true},
    {Field::HeadPressureFaceDiameter, "Edit13", "缸盖上承压面直径", "mm", "97.5", "D_h",
     "diameter of the cylinder head's pressure face"},
    {Field::HeadBoltCount, "Edit14", "每缸所用螺栓数量", "", "6", "z",
     "cylinder-head bolts per cylinder"},
    {Field::HeadBoltDiameter, "Edit15", "缸盖螺栓直径", "mm", "12", "d",
     "cylinder-head bolt diameter"},
    {Field::HeadBoltProofLoad, "Edit16", "螺栓保证载荷", "N", "73100", "F",
     "proof load of one cylinder-head bolt"},
    {Field::MainShellBackWidth, "Edit17", "主轴瓦钢背宽", "mm", "27.5", "B",
     "steel-back width of the main-bearing shell"},
    {Field::MainShellBackThickness, "Edit18", "主轴瓦钢背厚度", "", "2.2", "t",
     "steel-back thickness of the main-bearing shell, mm", false, "mm"},
    {Field::MainBoltCount, "Edit19", "螺栓数目", "", "2", "z", "bolts on one main-bearing cap"},
    {Field::MainBoltDiameter, "Edit20", "直径", "mm", "16", "d", "main-bearing bolt diameter"},
    {Field::MainBoltProofLoad, "Edit21", "螺栓保证载荷", "N", "130000", "F",
     "proof load of one main-bearing bolt"},
    {Field::CylinderBore, "Edit22", "气缸直径", "mm", "96", "D", "cylinder bore"},
    {Field::MaxTorque, "Edit23", "最大扭矩", "Nm", "240", "T", "maximum engine torque"},
    {Field::InstantTorqueCoefficient, "Edit25", "最大瞬间扭矩Tf系数", "", "2.82", "k_T",
     "coefficient of the maximum instantaneous torque Tf"},
    {Field::AdditionalLoadFactor, "Edit26", "附加载荷系数", "", "1.4", "k_A",
     "additional-load factor"},
    {Field::FlangeDiameterA, "Edit27", "右图A值", "mm", "43.96", "A",
     "inner diameter A of the flange's contact face"},
    {Field::FlangeDiameterC, "Edit28", "右图C值", "mm", "98.18", "C",
     "outer diameter C of the flange's contact face"},
    {Field::FlywheelBoltDiameter, "Edit30", "螺栓直径", "mm", "14", "d", "flywheel bolt diameter"},
    {Field::FlywheelBoltCount, "Edit31", "螺栓数量", "", "6", "z", "number of flywheel bolts"},
    {Field::FlywheelBoltProofLoad, "Edit32", "螺栓保证载荷", "N", "81200", "F",
     "proof load of one flywheel bolt"},
});

inline constexpr std::size_t kFieldCount = kInputFields.size();

// Row i describes the Field numbered i, so that a field finds its row by index.
constexpr bool rows_follow_the_fields() {
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (field_index(kInputFields[i].field) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rows_follow_the_fields(), "kInputFields holds one row per Field, in its order");

constexpr const InputField& input_field(Field field) {
    return kInputFields[field_index(field)];
}

// The units that may stand beside `field`: none, its fixed unit, or the
// captions of the pressure-unit toggle.
constexpr std::span<const std::string_view> unit_captions(const InputField& field) {
    if (field.unit_is_pressure_toggle) {
        return kPressureUnitCaptions;
    }
    return field.unit_caption.empty() ? std::span<const std::string_view>{}
                                      : std::span<const std::string_view>(&field.unit_caption, 1);
}

// The unit shown beside `field` while the pressure-unit toggle reads
// `toggle_caption`; empty where none stands.
constexpr std::string_view shown_unit(const InputField& field, std::string_view toggle_caption) {
    return field.unit_is_pressure_toggle ? toggle_caption : field.unit_caption;
}

// Looks a field up by its control name ("Edit13").
std::optional<Field> field_by_control_name(std::string_view control_name);

// Looks a field up by the symbol a check uses for it ("D_h" for the head check).
std::optional<Field> field_by_symbol(CheckKind check, std::string_view symbol);

} // namespace bolt
