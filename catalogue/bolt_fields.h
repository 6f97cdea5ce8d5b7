// The two fields of each check that a catalogue entry fills: the bolt's
// nominal diameter and its proof load.
#pragma once

#include "catalogue/bolt_catalogue.h"
#include "checks/check_kind.h"
#include "checks/check_specs.h"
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

// In the order of kAllChecks, as each check's declaration names them.
inline constexpr auto kBoltFields = [] {
    std::array<BoltFields, kAllChecks.size()> fields{};
    for (std::size_t i = 0; i < kAllChecks.size(); ++i) {
        const BoltFieldPair& pair = check_spec(kAllChecks[i]).bolt_fields;
        fields[i] = {kAllChecks[i], pair.diameter, pair.proof_load};
    }
    return fields;
}();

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
