// Shift+F10 and the Menu key open the context menu of the control that has the
// keyboard in one window, where the right button would open it, so that every
// item of those menus can be reached without a mouse. On X11 Qt opens a menu
// for the Menu key alone, at the mouse pointer; here both keys take one path,
// and the menu opens at the control.
#pragma once

#include <QObject>

class QWidget;

namespace bolt::window {

class ContextMenuKeys final : public QObject {
public:
    // Watches the key presses of `window`'s controls; owned by `window`.
    explicit ContextMenuKeys(QWidget& window);
    ~ContextMenuKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

} // namespace bolt::window
