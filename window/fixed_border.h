// A fixed single border as the X11 window manager is told of it. Qt advertises
// resizing in every window's Motif hints, even a window of fixed size, so a
// window manager such as openbox gives it a maximise button and resize handles.
// These hints say what the border may do, and nothing more.
#pragma once

class QWidget;

namespace bolt::window {

enum class BorderKind {
    MainWindow, // move, minimise and close
    Dialog,     // move and close: no minimise, no maximise
};

// Keeps `window`'s Motif hints to its kind each time it is shown. Does nothing
// on a platform other than X11.
void keep_fixed_border(QWidget& window, BorderKind kind);

} // namespace bolt::window
