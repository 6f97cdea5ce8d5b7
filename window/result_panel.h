// The result panel: the verdict line, the tightening torque and the X that
// closes it, over the middle of the main window.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

class QLabel;
class QWidget;

namespace bolt::window {

// The panel's face: a flat single-line border with the usual raised bevel
// inside it, filled with the panel's colour. Reports double-clicks on itself
// and on the labels lying on it, which leave them to their parent.
class ResultPanelFrame final : public QFrame {
    Q_OBJECT

public:
    explicit ResultPanelFrame(QWidget* parent);

    void set_face_colour(const QColor& colour);
    QColor face_colour() const;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The read-only torque box; reports the pointer moving over it, with or
// without a button held.
class TorqueBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit TorqueBox(QWidget* parent);

signals:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The flat X; reports a press of any mouse button, not only the one that clicks.
class CloseCross final : public QToolButton {
    Q_OBJECT

public:
    explicit CloseCross(QWidget* parent);

    void set_caption_colour(const QColor& colour);
    QColor caption_colour() const;

signals:
    void mouseDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The panel and its controls, all owned by the main window.
struct ResultPanel {
    ResultPanelFrame* panel; // Panel1
    QLabel* verdict;         // Label21
    QLabel* torque_caption;  // Label22
    TorqueBox* torque;       // Edit11
    QLabel* torque_unit;     // Label23
    CloseCross* close;       // SpeedButton1
};

// Lays the panel out on `window` as created: sky blue, a white X, all hidden.
ResultPanel build_result_panel(QWidget& window);

} // namespace bolt::window
