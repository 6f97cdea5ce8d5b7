// What a screen reader announces for an input field: its caption and its unit.
#pragma once

#include <QString>
#include <string_view>

namespace bolt {
struct InputField;
}

namespace bolt::window {

// "标定转速 (rpm)"; the caption alone where the field has no unit.
QString accessible_field_name(const bolt::InputField& field, std::string_view unit_caption);

// The same with the unit of the table.
QString accessible_field_name(const bolt::InputField& field);

} // namespace bolt::window
