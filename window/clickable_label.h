// A caption that reacts to a click: pressed and released with the left button
// over it. The second press of a double-click makes a double-click, not a
// second click, so a double-click acts as one click.
#pragma once

#include <QLabel>

namespace bolt::window {

class ClickableLabel final : public QLabel {
    Q_OBJECT

public:
    ClickableLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace bolt::window
