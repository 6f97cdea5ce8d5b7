// Shift+F10 and the Menu key open the context menu of the control that has the
// keyboard in one window, the menu the right button opens, so that every item
// of those menus can be reached without a mouse. Qt on X11 answers the Menu
// key itself in the same way, before the key arrives (which then goes to the
// open menu); Shift+F10, and the Menu key elsewhere, are answered here.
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
