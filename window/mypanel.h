// TMypanel: a panel that also reports the mouse pointer entering and leaving
// it, and a click on it. The slide tab at the window's left edge is one; its
// handlers are attached and detached while the program runs, so the events are
// plain assignable properties: assign a handler to attach it, assign nullptr
// (or an empty function) to detach it.
#pragma once

#include "window/bevel_panel.h"
#include "window/notify_event.h"

namespace bolt::window {

class TMypanel : public BevelPanel {
public:
    explicit TMypanel(QWidget* parent = nullptr);

    // Each runs after the panel's own handling of the event, with the panel as
    // the sender. All three are empty when the panel is created.
    NotifyEvent OnMouseLeave;
    NotifyEvent OnMouseEnter;
    // A press and release of the left button, both on the panel.
    NotifyEvent OnClick;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool left_button_pressed_ = false;
};

} // namespace bolt::window
