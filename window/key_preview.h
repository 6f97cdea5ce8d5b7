// Key preview: every character typed in any control of one window is shown to
// that window's own key handler before the control gets it. The character is
// never consumed; the control still handles it afterwards.
#pragma once

#include <QObject>
#include <functional>

class QChar;
class QWidget;

namespace bolt::window {

class KeyPreview : public QObject {
    Q_OBJECT

public:
    // Watches the whole application and reports the characters typed inside
    // `window` to `handler`.
    KeyPreview(QWidget& window, std::function<void(QChar)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void(QChar)> handler_;
};

} // namespace bolt::window
