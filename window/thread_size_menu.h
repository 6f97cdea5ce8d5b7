// The entry of the bolt-diameter and proof-load boxes' context menu: below the
// standard edit menu, "按螺纹规格填入…" opens the thread-size dialog, whose OK
// writes that group's diameter and proof load from the bolt catalogue.
#pragma once

class QLineEdit;
class QMenu;

namespace bolt::window {

// Adds a separator and the entry to `menu`, the context menu of `box`, when
// the box's object name is a bolt diameter or proof-load field; adds nothing
// for any other box.
void add_thread_size_entry(QMenu& menu, QLineEdit& box);

} // namespace bolt::window
