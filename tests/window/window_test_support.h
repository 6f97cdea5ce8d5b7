// What the window tests share: a fresh main window shown and active, controls
// found by their control names, real clicks through the window, and a script
// that answers the program's dialogs as a user would once they are up.
#pragma once

#include "window/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>

namespace windowtest {

// The main window as the program opens it, shown and holding the focus.
inline std::unique_ptr<TForm1> open_main_window() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the main window did not become active");
    }
    return form;
}

template <class Control = QWidget> Control* control(const QWidget& form, const char* name) {
    auto* found = form.findChild<Control*>(QLatin1String(name));
    if (found == nullptr) {
        qFatal("no control named %s", name);
    }
    return found;
}

// A point of `target` in the coordinates of its window.
inline QPoint in_window(const QWidget& target, QPoint local) {
    return target.mapTo(target.window(), local);
}

// The point of `target` nearest its centre that no other control covers, in
// its own coordinates: where a user would click it. The centre when it is
// covered everywhere.
inline QPoint uncovered_point(const QWidget& target) {
    const QWidget* window = target.window();
    const QPoint centre = target.rect().center();
    QPoint best = centre;
    int best_distance = -1;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QWidget* hit = window->childAt(in_window(target, {x, y}));
            if (hit != &target && !target.isAncestorOf(hit)) {
                continue;
            }
            const int distance = (QPoint(x, y) - centre).manhattanLength();
            if (best_distance < 0 || distance < best_distance) {
                best = {x, y};
                best_distance = distance;
            }
        }
    }
    return best;
}

// Mouse actions sent to the window as the platform sends them, so that what
// lies on top, and which window a modal box blocks, decide who gets them.
inline void click(const QWidget& target, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(target.window()->windowHandle(), button, {},
                      in_window(target, uncovered_point(target)));
}

inline void double_click(const QWidget& target, QPoint local,
                         Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseDClick(target.window()->windowHandle(), button, {}, in_window(target, local));
}

// A point of `background` that no control lies on, in its own coordinates.
inline QPoint bare_point(const QWidget& background) {
    for (int y = 2; y < background.height() - 2; y += 3) {
        for (int x = 2; x < background.width() - 2; x += 3) {
            if (background.childAt(x, y) == nullptr) {
                return {x, y};
            }
        }
    }
    qFatal("no bare point on %s", qPrintable(background.objectName()));
}

inline void right_click(const QWidget& target, QPoint local) {
    QTest::mouseClick(target.window()->windowHandle(), Qt::RightButton, {},
                      in_window(target, local));
}

// Runs `act` on the first widget `find` gives, from inside whatever event loop is running then.
inline void when(std::function<QWidget*()> find, std::function<void(QWidget&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        if (QWidget* found = find(); found != nullptr && found->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(*found);
        }
    });
    timer->start();
}

// Replaces a field's whole text by typing, as after entering it with Tab.
inline void retype(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::TabFocusReason);
    field.selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(&field, text);
    }
}

// Counts the pixels of `picture` that are clearly of the hue `colour` names:
// anti-aliased text has few exact ones.
inline int pixels_near(const QImage& picture, QColor colour) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const int dr = pixel.red() - colour.red();
            const int dg = pixel.green() - colour.green();
            const int db = pixel.blue() - colour.blue();
            if (dr * dr + dg * dg + db * db < 90 * 90) {
                ++count;
            }
        }
    }
    return count;
}

// Steps run in order, each as soon as its dialog is up, from inside the
// dialog's own event loop. Steps whose dialog never shows stay pending.
class DialogScript {
public:
    using Finder = std::function<QWidget*()>;
    using Action = std::function<void(QWidget&)>;

    DialogScript() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // The next modal dialog that is up.
    DialogScript& on_modal(Action action) {
        steps_.push_back({[] { return QApplication::activeModalWidget(); }, std::move(action)});
        return *this;
    }

    // The next window that is a message box without modality.
    DialogScript& on_modeless_box(Action action) {
        steps_.push_back({[]() -> QWidget* {
                              for (QWidget* top : QApplication::topLevelWidgets()) {
                                  auto* box = qobject_cast<QMessageBox*>(top);
                                  if (box && box->isVisible() && !box->isModal()) {
                                      return box;
                                  }
                              }
                              return nullptr;
                          },
                          std::move(action)});
        return *this;
    }

    bool done() const { return steps_.empty(); }
    int pending() const { return static_cast<int>(steps_.size()); }

private:
    struct Step {
        Finder find;
        Action act;
    };

    void poll() {
        if (steps_.empty()) {
            return;
        }
        QWidget* dialog = steps_.front().find();
        if (dialog == nullptr || !dialog->isVisible() || dialog == last_) {
            return;
        }
        last_ = dialog;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step.act(*dialog);
    }

    QTimer timer_;
    std::deque<Step> steps_;
    // A dialog already answered; its successor may take its address.
    QPointer<QWidget> last_;
};

// What a message box showed, kept for the test to judge after it has closed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

inline SeenBox seen(const QMessageBox& box) {
    return {box.windowTitle(),     box.text(),         box.icon(),
            box.standardButtons(), box.parentWidget(), box.windowModality()};
}

// Presses one of a box's buttons with the mouse.
inline void press(QMessageBox& box, QMessageBox::StandardButton which) {
    QTest::mouseClick(box.button(which), Qt::LeftButton);
}

} // namespace windowtest
