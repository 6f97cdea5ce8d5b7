#include "window/key_preview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace bolt::window {

KeyPreview::KeyPreview(QWidget& window) : QObject(&window), window_(window) {
    // An application-wide filter sees a key press before the focused control does.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    // A key press that the control leaves alone travels on to its parents; only
    // its first delivery, to the control with the focus, is previewed.
    if (control->window() != &window_ || control != QApplication::focusWidget()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A focused push button takes Enter as its own press, before any preview.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QAbstractButton*>(control) != nullptr) {
        return false;
    }
    for (const QChar character : key->text()) {
        emit characterTyped(character);
    }
    return false;
}

} // namespace bolt::window
