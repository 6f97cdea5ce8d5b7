#include "window/about_box.h"

#include "window/about_text.h"

#include <QMessageBox>
#include <QString>

namespace bolt::window {

QString about_box_text() {
    // The lines are separated by carriage returns, which a Qt label would run
    // together on one line; it breaks lines at line feeds.
    QString text = QString::fromUtf8(kAboutText.data(), static_cast<qsizetype>(kAboutText.size()));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void show_about_box(QWidget* owner) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("作者："), about_box_text(),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace bolt::window
