#include "window/flat_edit_box.h"

#include "window/window_style.h"

#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyleOption>
#include <QVariant>

namespace bolt::window {

namespace {

// Qt's line edit keeps 2 pixels a side between its contents and the text; the
// designed boxes give the text their whole inside, as a six-figure proof load
// in a 40-pixel box needs.
constexpr int kLineEditOwnMargin = 2;

constexpr int kLineWidth = 1;

constexpr char kFlatProperty[] = "boltFlatEditBox";

// The face is the base colour throughout: in every colour group, read-only and
// disabled alike, and behind whatever the box pops up of its own.
void paint_face_in_base(QLineEdit& box) {
    QPalette face = box.palette();
    const QBrush base = face.brush(QPalette::Base);
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        face.setBrush(role, base);
    }
    box.setPalette(face);
}

} // namespace

void make_flat(QLineEdit& box) {
    use_window_style();
    box.setFrame(false);
    box.setProperty(kFlatProperty, true);
    paint_face_in_base(box);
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

bool is_flat_edit_box(const QWidget* widget) {
    return widget != nullptr && widget->property(kFlatProperty).toBool();
}

void draw_flat_box_panel(const QStyleOption& option, QPainter& painter) {
    const QRect& box = option.rect;
    // The line keeps its colour when the box is disabled.
    painter.fillRect(box, option.palette.brush(QPalette::Active, QPalette::Shadow));
    painter.fillRect(flat_box_contents(box), option.palette.brush(QPalette::Base));
}

QRect flat_box_contents(const QRect& box) {
    return box.adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth);
}

} // namespace bolt::window
