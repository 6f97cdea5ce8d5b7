#include "window/hint_timing.h"

#include <QApplication>
#include <QProxyStyle>
#include <QString>
#include <QWidget>

namespace bolt::window {
namespace {

constexpr int kHintDisplayMilliseconds = 20000;

// The application's own style with the hint wake-up delay taken out.
class ImmediateHintStyle : public QProxyStyle {
public:
    explicit ImmediateHintStyle(const QString& base_style) : QProxyStyle(base_style) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void use_immediate_hints(QWidget& window) {
    if (dynamic_cast<ImmediateHintStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new ImmediateHintStyle(QApplication::style()->name()));
    }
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
