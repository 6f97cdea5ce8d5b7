#include "window/context_menu_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace bolt::window {
namespace {

bool opens_context_menu(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// Where Qt opens a menu asked for by key: at the text cursor of a box, in the
// middle of any other control.
QPoint menu_point(const QWidget& control) {
    return control.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

} // namespace

ContextMenuKeys::ContextMenuKeys(QWidget& window) : QObject(&window), window_(window) {
    // An application-wide filter sees the key before the control with the focus.
    qApp->installEventFilter(this);
}

ContextMenuKeys::~ContextMenuKeys() {
    qApp->removeEventFilter(this);
}

bool ContextMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    // Only the key's first delivery, to the control that has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (control->window() != &window_ || (focus != nullptr && control != focus)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (!opens_context_menu(*key)) {
        return false;
    }
    const QPoint at = menu_point(*control);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at),
                              key->modifiers());
    QApplication::sendEvent(control, &request);
    key->accept();
    return true;
}

} // namespace bolt::window
