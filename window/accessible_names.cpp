/*
 * Joins a field's caption and, unless it is empty, a unit in brackets; the one-argument form
 * passes the field's own unit through the same rule.
 */
#include "window/accessible_names.h"

#include "checks/input_fields.h"
#include "window/qt_text.h"

namespace bolt::window {

QString accessible_field_name(const bolt::InputField& field, std::string_view unit_caption) {
    QString name = qt_text(field.caption);
    if (!unit_caption.empty()) {
        name += QStringLiteral(" (") + qt_text(unit_caption) + QLatin1Char(')');
    }
    return name;
}

QString accessible_field_name(const bolt::InputField& field) {
    return accessible_field_name(field, field.unit_caption);
}

} // namespace bolt::window
