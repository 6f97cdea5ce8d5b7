// Edit boxes in this window are flat: a plain one-pixel line instead of the
// sunken three-dimensional border.
#pragma once

class QLineEdit;

namespace bolt::window {

void make_flat(QLineEdit& box);

} // namespace bolt::window
