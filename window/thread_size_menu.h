// The entry of the bolt-diameter and proof-load boxes' context menu: below the
// standard edit menu, "按螺纹规格填入…" opens the thread-size dialog, whose OK
// writes that group's diameter and proof load from the bolt catalogue.
#pragma once

#include "checks/check_kind.h"

#include <QObject>
#include <QString>

class QLineEdit;
class QMenu;
class QWidget;

namespace bolt::window {

// Says which catalogue bolt the thread-size dialog filled in, so that a
// design can name it. The window makes one as its child; the menus find it
// there, and a window without one fills the fields all the same.
class ThreadSizeChoices final : public QObject {
    Q_OBJECT

public:
    explicit ThreadSizeChoices(QWidget& window);

signals:
    // `designation` is the bolt's plain one ("M12x1.25-10.9").
    void chosen(bolt::CheckKind check, const QString& designation);
};

// Adds a separator and the entry to `menu`, the context menu of `box`, when
// the box's object name is a bolt diameter or proof-load field; adds nothing
// for any other box.
void add_thread_size_entry(QMenu& menu, QLineEdit& box);

} // namespace bolt::window
