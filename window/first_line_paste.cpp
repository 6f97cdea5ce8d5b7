#include "window/first_line_paste.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <optional>

namespace bolt::window {
namespace {

// The first line of `text` when it has more than one; nothing when Qt's own
// handling of it is already right.
std::optional<QString> cut_at_line_break(const QString& text) {
    const QString line = first_line(text);
    if (line.size() == text.size()) {
        return std::nullopt;
    }
    return line;
}

// Inserts the first line of the clipboard's text; returns false, leaving the
// box to Qt, when that text has no line break.
bool paste_first_line(QLineEdit& box, QClipboard::Mode mode) {
    const std::optional<QString> line = cut_at_line_break(QGuiApplication::clipboard()->text(mode));
    if (!line) {
        return false;
    }
    // As Qt pastes: an empty text only replaces a selection.
    if (!line->isEmpty() || box.hasSelectedText()) {
        box.insert(*line);
    }
    return true;
}

class FirstLinePaste final : public QObject {
public:
    explicit FirstLinePaste(QLineEdit& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &box_ || box_.isReadOnly()) {
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return key_pressed(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            return mouse_released(*static_cast<QMouseEvent*>(event));
        case QEvent::Drop:
            return dropped(*static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool key_pressed(QKeyEvent& key) {
        if (!key.matches(QKeySequence::Paste)) {
            return false;
        }
        // Ctrl+Shift+Insert pastes the X selection, as in Qt's own line edit.
        const bool selection = key.key() == Qt::Key_Insert &&
                               key.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        if (!paste_first_line(box_, selection ? QClipboard::Selection : QClipboard::Clipboard)) {
            return false;
        }
        key.accept();
        return true;
    }

    bool mouse_released(QMouseEvent& release) {
        if (release.button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection()) {
            return false;
        }
        // The press has put the cursor where the button went down; Qt's own
        // middle-button paste goes there too, the selection dropped first.
        const std::optional<QString> line =
            cut_at_line_break(QGuiApplication::clipboard()->text(QClipboard::Selection));
        if (!line) {
            return false;
        }
        box_.deselect();
        box_.insert(*line);
        release.accept();
        return true;
    }

    bool dropped(QDropEvent& drop) {
        const QMimeData* data = drop.mimeData();
        if (data == nullptr || data->hasUrls() || !data->hasText()) {
            return false;
        }
        const std::optional<QString> line = cut_at_line_break(data->text());
        if (!line) {
            return false;
        }
        // The same drop with the first line alone, handled by the box as any drop.
        QMimeData first;
        first.setText(*line);
        QDropEvent shortened(drop.position(), drop.possibleActions(), &first, drop.buttons(),
                             drop.modifiers(), drop.type());
        shortened.setDropAction(drop.dropAction());
        QCoreApplication::sendEvent(&box_, &shortened);
        drop.setDropAction(shortened.dropAction());
        drop.setAccepted(shortened.isAccepted());
        return true;
    }

    QLineEdit& box_;
};

} // namespace

QString first_line(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            return text.left(i);
        }
    }
    return text;
}

void paste_first_lines(QLineEdit& box) {
    new FirstLinePaste(box);
}

void paste_first_line_from(QMenu& menu, QLineEdit& box) {
    for (QAction* action : menu.actions()) {
        // The standard menu connects its Paste entry to the box's paste slot.
        if (QObject::disconnect(action, SIGNAL(triggered()), &box, SLOT(paste()))) {
            QObject::connect(action, &QAction::triggered, &box, [&box] {
                if (!paste_first_line(box, QClipboard::Clipboard)) {
                    box.paste();
                }
            });
        }
    }
}

} // namespace bolt::window
