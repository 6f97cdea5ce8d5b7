/*
 * Wraps the platform style in a proxy that overrides a few hints and the look of flat edit boxes,
 * and passes the rest to the base style.
 */
#include "window/window_style.h"

#include "window/flat_edit_box.h"

#include <QApplication>
#include <QProxyStyle>
#include <QString>
#include <QStyleOption>

namespace bolt::window {
namespace {

class WindowStyle final : public QProxyStyle {
public:
    explicit WindowStyle(const QString& base_style) : QProxyStyle(base_style) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Zero serves both hints: no delay in milliseconds for one, false for the other.
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit && is_flat_edit_box(widget)) {
            draw_flat_box_panel(*option, *painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        // Pairs with the panel drawing above: both use the same test, so the text area matches the
        // frame drawn around it.
        if (element == SE_LineEditContents && is_flat_edit_box(widget)) {
            return flat_box_contents(option->rect);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

} // namespace

void use_window_style() {
    // A second call finds the proxy already installed and does not wrap it again.
    if (dynamic_cast<WindowStyle*>(QApplication::style()) == nullptr) {
        // The base is created afresh from the style's name, since setStyle() deletes the style it
        // replaces and a proxy holding that one would dangle.
        QApplication::setStyle(new WindowStyle(QApplication::style()->name()));
    }
}

} // namespace bolt::window
