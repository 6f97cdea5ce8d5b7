// Key preview: every character typed in any control of one window is shown to
// that window's own key handler before the control gets it. The character is
// never consumed; the control still handles it afterwards.
#pragma once

#include <QObject>

class QChar;
class QWidget;

namespace bolt::window {

class KeyPreview : public QObject {
    Q_OBJECT

public:
    // Watches the whole application for the characters typed inside `window`.
    explicit KeyPreview(QWidget& window);
    ~KeyPreview() override;

signals:
    // A character typed in a control of the window, before the control gets it.
    void characterTyped(QChar character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
};

} // namespace bolt::window
