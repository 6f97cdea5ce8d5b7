/*
 * Searches kInputFields in order and returns the first matching row's Field, or nullopt.
 */
#include "checks/input_fields.h"

#include "checks/check_specs.h"

namespace bolt {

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
        // Symbols repeat between checks ("d" names four bolt diameters), so a match counts only
        // among the check's own fields.
        if (reads(check, field) && field.symbol == symbol) {
            return field.field;
        }
    }
    return std::nullopt;
}

} // namespace bolt
