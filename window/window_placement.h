// The main window's place on the screen: the designed place where the screen
// allows it, otherwise as near it as keeps the whole window, frame and all, on
// the screen's available area (a display scale of 2 doubles the designed place
// and size, and a 1024 x 768 screen then holds the window only further up and left).
#pragma once

class QPoint;
class QWidget;

namespace bolt::window {

// Places `window`'s frame at `designed` or the nearest point that keeps it on
// its screen, now and until the window manager has framed it.
void keep_on_screen(QWidget& window, QPoint designed);

} // namespace bolt::window
