/*
 * Edits one field of a design and compares designs whole, text by text, so "1.5" and "1.50"
 * differ.
 */
#include "design/design.h"

#include "catalogue/bolt_fields.h"

namespace bolt::design {

void Design::edit_field(Field field, std::string text) {
    inputs.set_text(field, std::move(text));
    // The choice goes even when the new text equals the old; a field no bolt fills clears nothing.
    if (const auto bolt = bolt::catalogue::bolt_fields_with(field)) {
        catalogue_entry(bolt->check).reset();
    }
}

bool Design::operator==(const Design& other) const {
    for (const InputField& row : kInputFields) {
        if (inputs.text(row.field) != other.inputs.text(row.field)) {
            return false;
        }
    }
    return inputs.unit_caption() == other.inputs.unit_caption() && answers == other.answers &&
           document == other.document && catalogue == other.catalogue;
}

} // namespace bolt::design
