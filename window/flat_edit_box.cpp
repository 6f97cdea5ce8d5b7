#include "window/flat_edit_box.h"

#include <QLineEdit>

namespace bolt::window {

namespace {

// Qt's line edit keeps 2 pixels a side between its contents and the text; the
// designed boxes give the text their whole inside, as a six-figure proof load
// in a 40-pixel box needs.
constexpr int kLineEditOwnMargin = 2;

} // namespace

void make_flat(QLineEdit& box) {
    box.setFrame(false);
    // Selected by class, so that no hint of the box picks the border up.
    box.setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(shadow); background: "
                                     "palette(base); padding: 0px; }"));
    box.setTextMargins(-kLineEditOwnMargin, 0, -kLineEditOwnMargin, 0);
    // A text the program puts into a box the user is not in shows from its
    // first character, not scrolled to its end where Qt leaves the cursor.
    // Typing marks the box modified; putting a text in clears the mark.
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] {
        if (!box.hasFocus() && !box.isModified()) {
            box.setCursorPosition(0);
        }
    });
}

} // namespace bolt::window
