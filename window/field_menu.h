// The context menu of an edit box of the window, opened by the right button,
// the Menu key or Shift+F10: the box's standard edit menu (read-only boxes
// have their shorter one), whose Paste takes the first line of the text; then
// the bolt boxes' "按螺纹规格填入…"; then, below a separator, the window's own
// items, so that they are in reach from whichever box has the keyboard.
#pragma once

#include <functional>

class QLineEdit;
class QMenu;

namespace bolt::window {

// Adds the window's own items to a menu being opened.
using WindowItems = std::function<void(QMenu&)>;

// Gives `box` that menu for as long as it lives.
void give_field_menu(QLineEdit& box, WindowItems window_items);

} // namespace bolt::window
