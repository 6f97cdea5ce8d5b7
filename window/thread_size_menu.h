// The context menu of the bolt-diameter and proof-load boxes: below the
// standard edit menu, "按螺纹规格填入…" opens the thread-size dialog, whose OK
// writes that group's diameter and proof load from the bolt catalogue.
#pragma once

class QLineEdit;

namespace bolt::window {

// Gives `box` the menu entry when its object name is a bolt diameter or
// proof-load field; leaves any other box as it is.
void offer_thread_sizes(QLineEdit& box);

} // namespace bolt::window
