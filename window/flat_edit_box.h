// Edit boxes in this window are flat: a plain one-pixel line instead of the
// sunken three-dimensional border. The application's style draws them
// (window_style.h); a box is made flat once, where it is built.
#pragma once

class QLineEdit;
class QPainter;
class QRect;
class QStyleOption;
class QWidget;

namespace bolt::window {

// Marks `box` flat and puts the application's style in place, so that a box
// looks the same in the main window and in a panel built on its own.
void make_flat(QLineEdit& box);

bool is_flat_edit_box(const QWidget* widget);

// The flat box's face: its base colour inside a one-pixel line in the shadow colour.
void draw_flat_box_panel(const QStyleOption& option, QPainter& painter);

// Where a flat box's text goes: everything inside the line.
QRect flat_box_contents(const QRect& box);

} // namespace bolt::window
