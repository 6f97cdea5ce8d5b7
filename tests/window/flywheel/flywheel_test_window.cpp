/*
 * Builds the window the slide tests run against: frames, result panel, flywheel panel and timer
 * come first, because the slide is handed pointers to them. The slide then reports each start
 * through slideStarted, which hides the result panel and counts the event for the tests to read.
 */
#include "flywheel_test_window.h"

#include "window/window_fonts.h"

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

namespace {

// The window is the frame's parent and deletes it, so callers keep a plain pointer.
QFrame* make_frame(QWidget* window, const char* name, const QRect& box) {
    auto* frame = new QFrame(window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(box);
    return frame;
}

} // namespace

FlywheelTestWindow::FlywheelTestWindow() {
    setObjectName(QStringLiteral("Form1"));
    setFixedSize(448, 339);
    move(255, 147);
    setFont(bolt::window::window_font());
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    Bevel1 = make_frame(this, "Bevel1", {8, 7, 201, 328});
    Bevel2 = make_frame(this, "Bevel2", {213, 7, 231, 166});
    Bevel3 = make_frame(this, "Bevel3", {213, 178, 231, 157});

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(71, 108, 329, 65);
    Panel1->setAutoFillBackground(true);
    QPalette money_green = Panel1->palette();
    money_green.setColor(QPalette::Window, QColor(192, 220, 192));
    Panel1->setPalette(money_green);

    flywheel = bolt::window::create_flywheel_panel(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // As a member, the slide is destroyed before the QWidget base deletes the child widgets and
    // the timer, so they outlive it.
    slide = std::make_unique<bolt::window::FlywheelSlide>(bolt::window::FlywheelSlideParts{
        this, Bevel1, Bevel2, flywheel.Panel3, flywheel.Edit23, Timer1});
    QObject::connect(slide.get(), &bolt::window::FlywheelSlide::slideStarted, this, [this] {
        Panel1->hide();
        // Counts starts, even when Panel1 was already hidden.
        ++result_panel_hides;
    });
}
