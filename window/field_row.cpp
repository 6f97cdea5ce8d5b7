#include "window/field_row.h"

#include "window/design_colours.h"
#include "window/hint_timing.h"
#include "window/qt_text.h"
#include "window/required_control.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace bolt::window {

void decorate_captions(QWidget& parent, std::span<const CaptionLook> looks) {
    for (const CaptionLook& look : looks) {
        auto& label =
            required_control<QLabel>(parent, qt_text(look.label), Qt::FindDirectChildrenOnly);
        if (look.red) {
            QPalette red = label.palette();
            red.setColor(QPalette::WindowText, kRed);
            label.setPalette(red);
        }
        if (!look.hint.empty()) {
            give_hint(label, qt_text(look.hint));
        }
    }
}

} // namespace bolt::window
