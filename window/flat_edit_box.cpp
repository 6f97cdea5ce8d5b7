#include "window/flat_edit_box.h"

#include <QLineEdit>

namespace bolt::window {

void make_flat(QLineEdit& box) {
    box.setFrame(false);
    // Selected by class, so that no hint of the box picks the border up.
    box.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(shadow); background: "
                                     "palette(base); padding: 0px; }"));
}

} // namespace bolt::window
