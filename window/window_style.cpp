#include "window/window_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QString>

namespace bolt::window {
namespace {

class WindowStyle final : public QProxyStyle {
public:
    explicit WindowStyle(const QString& base_style) : QProxyStyle(base_style) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void use_window_style() {
    if (dynamic_cast<WindowStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new WindowStyle(QApplication::style()->name()));
    }
}

} // namespace bolt::window
