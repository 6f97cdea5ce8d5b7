/*
 * Connects a check's two bolt fields with the catalogue in both directions. Filling writes an
 * entry's diameter and proof load as text, and reading looks up the entries those texts match; no
 * chosen bolt is remembered, so editing either field changes the answer.
 */
#include "catalogue/bolt_fields.h"

#include "checks/check_inputs.h"

namespace bolt::catalogue {

// bolt_fields() uses the check's numeric value as an index. With two rows swapped, a bolt would be
// written into another check's fields.
static_assert(
    [] {
        for (std::size_t i = 0; i < kBoltFields.size(); ++i) {
            if (static_cast<std::size_t>(kBoltFields[i].check) != i) {
                return false;
            }
        }
        return true;
    }(),
    "the bolt fields are listed in the order of the checks");

void fill_bolt_fields(CheckInputs& inputs, CheckKind check, const CatalogueBolt& bolt,
                      DecimalSeparator separator) {
    const BoltFields& fields = bolt_fields(check);
    inputs.set_text(fields.diameter, diameter_text(bolt, separator));
    inputs.set_text(fields.proof_load, proof_load_text(bolt, separator));
}

std::vector<CatalogueBolt> entries_in_fields(const CheckInputs& inputs, CheckKind check,
                                             DecimalSeparator separator) {
    const BoltFields& fields = bolt_fields(check);
    return entries_matching(inputs.text(fields.diameter), inputs.text(fields.proof_load),
                            separator);
}

std::string bolt_names_in_fields(const CheckInputs& inputs, CheckKind check,
                                 DecimalSeparator separator) {
    std::string names;
    for (const CatalogueBolt& bolt : entries_in_fields(inputs, check, separator)) {
        // The separator goes in only once a name is there, so a single match stands alone.
        names += (names.empty() ? "" : " / ") + bolt_name(bolt);
    }
    return names;
}

} // namespace bolt::catalogue
