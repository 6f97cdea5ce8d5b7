// The two fields of each check that a catalogue entry fills: the bolt's
// nominal diameter and its proof load.
#pragma once

#include "catalogue/bolt_catalogue.h"
#include "checks/check_kind.h"
#include "checks/input_fields.h"
#include "checks/number_text.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bolt {
class CheckInputs;
} // namespace bolt

namespace bolt::catalogue {

struct BoltFields {
    CheckKind check;
    Field diameter;
    Field proof_load;
};

inline constexpr std::array<BoltFields, 4> kBoltFields = {{
    {CheckKind::Conrod, Field::RodBoltDiameter, Field::RodBoltProofLoad},
    {CheckKind::Head, Field::HeadBoltDiameter, Field::HeadBoltProofLoad},
    {CheckKind::MainBearing, Field::MainBoltDiameter, Field::MainBoltProofLoad},
    {CheckKind::Flywheel, Field::FlywheelBoltDiameter, Field::FlywheelBoltProofLoad},
}};

constexpr const BoltFields& bolt_fields(CheckKind check) {
    return kBoltFields[static_cast<std::size_t>(check)];
}

// The bolt whose diameter or proof load `field` holds; nothing for any other field.
constexpr std::optional<BoltFields> bolt_fields_with(Field field) {
    for (const BoltFields& fields : kBoltFields) {
        if (fields.diameter == field || fields.proof_load == field) {
            return fields;
        }
    }
    return std::nullopt;
}

// Writes the entry's diameter and proof load texts into the check's two fields.
void fill_bolt_fields(CheckInputs& inputs, CheckKind check, const CatalogueBolt& bolt,
                      DecimalSeparator separator);

// The entries that the check's two fields name as they stand (see entries_matching).
std::vector<CatalogueBolt> entries_in_fields(const CheckInputs& inputs, CheckKind check,
                                             DecimalSeparator separator);

// Their names, for a listing or a report: "M12×1.25 10.9"; several joined by
// " / "; empty when the fields name no entry.
std::string bolt_names_in_fields(const CheckInputs& inputs, CheckKind check,
                                 DecimalSeparator separator);

} // namespace bolt::catalogue
