#include "window/hint_timing.h"

#include "window/window_style.h"

#include <QString>
#include <QWidget>

namespace bolt::window {
namespace {

constexpr int kHintDisplayMilliseconds = 20000;

} // namespace

void use_immediate_hints(QWidget& window) {
    // The style shows hints without the wake-up delay.
    use_window_style();
    // Qt keeps the display time per control.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->toolTip().isEmpty()) {
            control->setToolTipDuration(kHintDisplayMilliseconds);
        }
    }
}

void give_hint(QWidget& control, const QString& hint) {
    control.setToolTip(hint);
    control.setToolTipDuration(kHintDisplayMilliseconds);
}

} // namespace bolt::window
