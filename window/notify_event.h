// The handler type of the window's run-time events: it receives the control
// that raised the event.
#pragma once

#include <functional>

class QObject;

namespace bolt::window {

using NotifyEvent = std::function<void(QObject* sender)>;

} // namespace bolt::window
