#include "window/about_box.h"

#include "window/about_text.h"
#include "window/fixed_border.h"
#include "window/qt_text.h"

#include <QMessageBox>
#include <QString>

namespace bolt::window {

QString about_box_text() {
    // The lines are separated by carriage returns, which a Qt label would run
    // together on one line; it breaks lines at line feeds.
    QString text = qt_text(kAboutText);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void show_about_box(QWidget* owner) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("作者："), about_box_text(),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    keep_fixed_border(box, BorderKind::Dialog);
    box.exec();
}

} // namespace bolt::window
