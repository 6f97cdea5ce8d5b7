// A stand-in for the main window, 448 x 339 on the button face: the frames
// that fix the slide's geometry, a result panel, the flywheel panel and its
// slide, wired as the main window wires them.
#pragma once

#include "window/flywheel_panel.h"
#include "window/flywheel_slide.h"

#include <QWidget>
#include <memory>

class QFrame;
class QTimer;

class FlywheelTestWindow : public QWidget {
public:
    FlywheelTestWindow();

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QWidget* Panel1 = nullptr; // the result panel
    bolt::window::FlywheelPanel flywheel;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<bolt::window::FlywheelSlide> slide;
    int result_panel_hides = 0;
};
