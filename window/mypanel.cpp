#include "window/mypanel.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace bolt::window {

TMypanel::TMypanel(QWidget* parent) : BevelPanel(parent) {}

void TMypanel::click() {
    emit OnClick(this);
}

void TMypanel::enterEvent(QEnterEvent* event) {
    BevelPanel::enterEvent(event);
    emit OnMouseEnter(this);
}

void TMypanel::leaveEvent(QEvent* event) {
    BevelPanel::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TMypanel::mousePressEvent(QMouseEvent* event) {
    BevelPanel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // Taken here, so that the release comes back to the panel.
        left_button_pressed_ = true;
        event->accept();
    }
}

void TMypanel::mouseReleaseEvent(QMouseEvent* event) {
    BevelPanel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !left_button_pressed_) {
        return;
    }
    left_button_pressed_ = false;
    event->accept();
    // A press that is dragged off the panel before it is let go is no click.
    if (rect().contains(event->position().toPoint())) {
        click();
    }
}

} // namespace bolt::window
