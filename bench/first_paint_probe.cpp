/*
 * Waits for a window's first paint event, then lets a zero timer print the clock reading and the
 * widget count and end the event loop. The probe has to be installed before the window is shown,
 * or the first paint can pass unseen.
 */
#include "bench/first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace boltbench {
namespace {

long long monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The window paints first, then its children, then the frame is
            // flushed; a zero timer fires once all of that is done.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        // False lets the event travel on, so the window still paints itself.
        return false;
    }

private:
    void report() {
        const long long painted = monotonic_ns();
        const auto widgets = window_.findChildren<QWidget*>().size();
        std::printf("first-paint monotonic_ns=%lld widgets=%lld\n", painted,
                    static_cast<long long>(widgets));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget& window_;
    bool seen_ = false;
};

} // namespace

void report_first_paint_and_quit(QWidget& window) {
    // The probe is a child of the window, which deletes it, so no pointer is kept here.
    window.installEventFilter(new FirstPaintProbe(window));
}

} // namespace boltbench
