/*
 * Keeps a window's frame inside the available screen area while its final size is still settling.
 * An event filter owned by the window repeats the clamping on show and move, then removes itself
 * at the first activation.
 */
#include "window/window_placement.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace bolt::window {
namespace {

// On a 1024 x 768 area at the origin, an 800 x 600 frame designed for (400, 300) lands at (224,
// 168). The outer max wins when the frame is too large: at 1100 wide the right limit is -76, yet x
// stays 0, keeping the top left corner visible.
QPoint nearest_place_on_screen(QPoint designed, QSize frame, const QRect& available) {
    const int right_most = available.x() + available.width() - frame.width();
    const int bottom_most = available.y() + available.height() - frame.height();
    return {std::max(available.x(), std::min(designed.x(), right_most)),
            std::max(available.y(), std::min(designed.y(), bottom_most))};
}

// The frame's size is known only once the window manager has framed the
// window; until the window has first been activated every show and move is
// checked again. After that the user places the window.
class Placement final : public QObject {
public:
    Placement(QWidget& window, QPoint designed)
        : QObject(&window), window_(window), designed_(designed) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
            place();
            break;
        case QEvent::WindowActivate:
            place();
            window_.removeEventFilter(this);
            // Deferred because this object is still running its own event filter.
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

    void place() {
        const QScreen* screen = window_.screen();
        if (screen == nullptr) {
            return;
        }
        const QPoint target = nearest_place_on_screen(designed_, window_.frameGeometry().size(),
                                                      screen->availableGeometry());
        // move() can send another Move event back into this filter; the comparison stops that from
        // repeating once the frame is in place.
        if (window_.frameGeometry().topLeft() != target) {
            window_.move(target);
        }
    }

private:
    QWidget& window_;
    QPoint designed_;
};

} // namespace

void keep_on_screen(QWidget& window, QPoint designed) {
    auto* placement = new Placement(window, designed);
    window.installEventFilter(placement);
    placement->place();
}

} // namespace bolt::window
