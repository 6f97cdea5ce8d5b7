// The standard error box with which a check's fault is reported.
#pragma once

namespace bolt {
struct Fault;
}

class QWidget;

namespace bolt::window {

// Shows the fault's message (with its full stop) under the application title,
// with an error icon and OK, modal to `owner`; returns when it is closed.
void show_fault_box(QWidget& owner, const bolt::Fault& fault);

} // namespace bolt::window
