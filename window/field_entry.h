// How the window puts the keyboard into a field itself (at start, after a No
// to the firing pressure, when a slide hands the focus back): as Tab enters
// one, its whole text selected, so that the first keystroke replaces it. Qt
// selects on a Tab focus only when the focus-in comes at once, which it does
// not while the window waits to be activated; the selection is made here.
#pragma once

#include <QLineEdit>

namespace bolt::window {

inline void enter_field(QLineEdit& field) {
    field.setFocus(Qt::TabFocusReason);
    field.selectAll();
}

} // namespace bolt::window
