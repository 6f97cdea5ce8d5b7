// TMypanel: a panel that also reports the mouse pointer entering and leaving
// it, and a click on it. The slide tab at the window's left edge is one; its
// handlers are connected and disconnected while the program runs.
#pragma once

#include "window/bevel_panel.h"

namespace bolt::window {

class TMypanel : public BevelPanel {
    Q_OBJECT

public:
    explicit TMypanel(QWidget* parent = nullptr);

    // Reports a click as a press and release on the panel would.
    void click();

signals:
    // Each is emitted after the panel's own handling of the event, with the
    // panel as the sender.
    void OnMouseLeave(QObject* sender);
    void OnMouseEnter(QObject* sender);
    // A press and release of the left button, both on the panel.
    void OnClick(QObject* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool left_button_pressed_ = false;
};

} // namespace bolt::window
