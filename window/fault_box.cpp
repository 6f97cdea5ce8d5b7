#include "window/fault_box.h"

#include "checks/application_title.h"
#include "checks/fault.h"
#include "window/fixed_border.h"
#include "window/qt_text.h"

#include <QMessageBox>

namespace bolt::window {

void show_fault_box(QWidget& owner, const bolt::Fault& fault) {
    QMessageBox box(QMessageBox::Critical, qt_text(kApplicationTitle),
                    qt_text(bolt::error_box_text(fault.message)), QMessageBox::Ok, &owner);
    box.setObjectName(QStringLiteral("FaultBox"));
    // The message quotes what was typed; it is shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    keep_fixed_border(box, BorderKind::Dialog);
    box.exec();
}

} // namespace bolt::window
