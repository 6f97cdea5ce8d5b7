#include "checks/input_fields.h"

namespace bolt {
namespace {

using enum Field;

constexpr std::array kConrodOrder = {
    RatedSpeed, ReciprocatingWeight, RodRotatingWeight,        RodCapWeight,    CrankRadius,
    RodLength,  BigEndShellWidth,    BigEndShellBackThickness, RodBoltDiameter, RodBoltProofLoad};
constexpr std::array kHeadOrder = {HeadBoltProofLoad, HeadBoltCount, HeadPressureFaceDiameter,
                                   HeadBoltDiameter, FiringPressure};
constexpr std::array kMainBearingOrder = {
    FiringPressure,    MainShellBackWidth, MainShellBackThickness, MainBoltCount, MainBoltDiameter,
    MainBoltProofLoad, CylinderBore};
constexpr std::array kFlywheelOrder = {
    MaxTorque,       InstantTorqueCoefficient, AdditionalLoadFactor, FlangeDiameterA,
    FlangeDiameterC, FlywheelBoltDiameter,     FlywheelBoltCount,    FlywheelBoltProofLoad};

} // namespace

std::span<const Field> reading_order(CheckKind check) {
    switch (check) {
    case CheckKind::Conrod:
        return kConrodOrder;
    case CheckKind::Head:
        return kHeadOrder;
    case CheckKind::MainBearing:
        return kMainBearingOrder;
    case CheckKind::Flywheel:
        return kFlywheelOrder;
    }
    return {};
}

std::optional<Field> field_by_control_name(std::string_view control_name) {
    for (const InputField& field : kInputFields) {
        if (field.control_name == control_name) {
            return field.field;
        }
    }
    return std::nullopt;
}

std::optional<Field> field_by_symbol(CheckKind check, std::string_view symbol) {
    for (const InputField& field : kInputFields) {
        if (reads(check, field) && field.symbol == symbol) {
            return field.field;
        }
    }
    return std::nullopt;
}

} // namespace bolt
