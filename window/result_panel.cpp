/*
 * Builds the result panel at fixed pixel positions and returns plain pointers to its parts. The
 * controls are children of the frame and the frame is a child of the window, so Qt deletes them
 * with it. The small widget classes turn mouse events into signals for the caller to connect, and
 * keep their colours in their palettes.
 */
#include "window/result_panel.h"

#include "window/bevel_panel.h"
#include "window/design_colours.h"
#include "window/flat_edit_box.h"
#include "window/hint_timing.h"
#include "window/window_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace bolt::window {
namespace {

// `place` is relative to the panel: {8, 10} in a panel at (71, 108) appears at (79, 118) in the
// window.
QLabel* make_label(QWidget& panel, const char* name, const QString& caption, QRect place,
                   Qt::Alignment alignment) {
    auto* label = new QLabel(caption, &panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

} // namespace

ResultPanelFrame::ResultPanelFrame(QWidget* parent) : QFrame(parent) {
    // Qt fills the background from the palette's Window colour before `paintEvent`, which
    // therefore draws only the edges.
    setAutoFillBackground(true);
    // Sky blue as created; every showing replaces it with money green.
    set_face_colour(kSkyBlue);
}

void ResultPanelFrame::set_face_colour(const QColor& colour) {
    // Changes one role in a copy of the palette, so the frame's other colours survive.
    QPalette face = palette();
    face.setColor(QPalette::Window, colour);
    setPalette(face);
}

QColor ResultPanelFrame::face_colour() const {
    return palette().color(QPalette::Window);
}

void ResultPanelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom lines just outside a rectangle's size, so 329 by
    // 65 is cut to 328 by 64 to keep them visible. The bevel then gets the 326 by 62 inside.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(outer);
    draw_bevel(painter, outer.adjusted(1, 1, -1, -1), BevelPanel::Bevel::Raised, palette());
}

void ResultPanelFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click is the left button's, as everywhere in the window; the
    // other buttons' quick second presses are presses like any other.
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Accepted, so that the double-click does not travel on to the main window.
    event->accept();
    emit doubleClicked();
}

TorqueBox::TorqueBox(QWidget* parent) : QLineEdit(parent) {
    // Without tracking, Qt reports movement only while a button is held.
    setMouseTracking(true);
}

void TorqueBox::mouseMoveEvent(QMouseEvent* event) {
    // The base class goes first, so selecting text by dragging still works.
    QLineEdit::mouseMoveEvent(event);
    emit mouseMoved();
}

CloseCross::CloseCross(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    // Pressing the X leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void CloseCross::set_caption_colour(const QColor& colour) {
    QPalette caption = palette();
    caption.setColor(QPalette::ButtonText, colour);
    setPalette(caption);
}

QColor CloseCross::caption_colour() const {
    return palette().color(QPalette::ButtonText);
}

void CloseCross::mousePressEvent(QMouseEvent* event) {
    // Sent ahead of the button's own handling and for any mouse button, whereas `clicked` follows
    // the left one only.
    emit mouseDown();
    QToolButton::mousePressEvent(event);
}

ResultPanel build_result_panel(QWidget& window) {
    ResultPanel parts{};
    parts.panel = new ResultPanelFrame(&window);
    parts.panel->setObjectName(QStringLiteral("Panel1"));
    parts.panel->setGeometry(71, 108, 329, 65);

    parts.verdict = make_label(*parts.panel, "Label21", QString(), {8, 10, 313, 20},
                               Qt::AlignHCenter | Qt::AlignTop);
    parts.verdict->setFont(verdict_font());
    QPalette red_text = parts.verdict->palette();
    red_text.setColor(QPalette::WindowText, kRed);
    parts.verdict->setPalette(red_text);

    // The caption spans 95 to 185 and so runs beneath the torque box at 159. The box is created
    // later and is therefore stacked on top; keep this order.
    parts.torque_caption = make_label(*parts.panel, "Label22", QStringLiteral("扭紧力矩："),
                                      {95, 39, 90, 13}, Qt::AlignLeft | Qt::AlignTop);

    parts.torque = new TorqueBox(parts.panel);
    parts.torque->setObjectName(QStringLiteral("Edit11"));
    parts.torque->setGeometry(159, 37, 28, 19);
    parts.torque->setReadOnly(true);
    make_flat(*parts.torque);

    parts.torque_unit = make_label(*parts.panel, "Label23", QStringLiteral("Nm"), {193, 40, 16, 13},
                                   Qt::AlignLeft | Qt::AlignTop);
    // Sized to its caption, as the designed 16 pixels are in the designed face.
    parts.torque_unit->resize(parts.torque_unit->sizeHint().expandedTo({16, 13}));

    parts.close = new CloseCross(parts.panel);
    parts.close->setObjectName(QStringLiteral("SpeedButton1"));
    parts.close->setGeometry(303, 40, 22, 21);
    parts.close->setText(QStringLiteral("X"));
    parts.close->setFont(window_font());
    parts.close->set_caption_colour(kWhite);
    give_hint(*parts.close, QStringLiteral("关闭"));

    return parts;
}

} // namespace bolt::window
