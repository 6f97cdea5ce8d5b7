#include "window/question_dialogs.h"

#include "window/field_entry.h"
#include "window/fixed_border.h"
#include "window/qt_text.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

namespace bolt::window {
namespace {

constexpr int kFactorTextLimit = 255;

// The input box's buttons read as the design gives them, in English, on a
// Chinese desktop too, where Qt's translation would write 确定 and 取消.
const char* const kOkText = "OK";
const char* const kCancelText = "Cancel";

// Shown without an owner and without modality: the designer may go on working
// in the main window while the rejection is up. Returns when it is closed.
void show_rejection(const bolt::SafetyFactorQuestion& question) {
    QMessageBox box(QMessageBox::Critical, qt_text(question.error_caption),
                    qt_text(question.error_text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("FactorRejectedBox"));
    box.setWindowModality(Qt::NonModal);
    keep_fixed_border(box, BorderKind::Dialog);
    QEventLoop until_closed;
    QObject::connect(&box, &QMessageBox::finished, &until_closed, &QEventLoop::quit);
    box.show();
    until_closed.exec();
}

// Where the box's frame goes so that the box, frame and all, sits in the middle
// of the screen. Its own frame is not known before it is shown; the main
// window has the same window manager's frame. (Left to itself the toolkit
// guesses the frame and puts the box noticeably above the middle.)
QPoint centred_frame_position(const QWidget& box, const QWidget& main_window) {
    const QSize outer = box.size() + (main_window.frameGeometry().size() - main_window.size());
    const QRect screen = box.screen()->geometry();
    return {screen.x() + (screen.width() - outer.width()) / 2,
            screen.y() + (screen.height() - outer.height()) / 2};
}

} // namespace

bolt::SafetyFactorAnswer SafetyFactorInputBox::ask(const bolt::SafetyFactorQuestion& question) {
    // Without a parent: centred on the screen rather than on the window.
    QInputDialog box;
    box.setObjectName(QStringLiteral("SafetyFactorBox"));
    box.setWindowTitle(qt_text(question.caption));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(QString());
    box.setOkButtonText(QString::fromLatin1(kOkText));
    box.setCancelButtonText(QString::fromLatin1(kCancelText));
    keep_fixed_border(box, BorderKind::Dialog);
    box.setTextValue(QString());
    if (auto* field = box.findChild<QLineEdit*>()) {
        field->setMaxLength(kFactorTextLimit);
    }
    box.adjustSize();
    box.move(centred_frame_position(box, main_window_));
    if (box.exec() != QDialog::Accepted) {
        return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
    typed_ = utf8_text(box.textValue());
    const bolt::SafetyFactorAnswer answer = bolt::answer_from_typed_factor(typed_, separator_);
    if (answer.kind == bolt::SafetyFactorAnswer::Kind::Rejected) {
        show_rejection(question);
    }
    return answer;
}

bool FiringPressureConfirmation::ask(const bolt::FiringPressureQuestion& question) {
    QString text = qt_text(question.text);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Information, qt_text(question.caption), text,
                    QMessageBox::Yes | QMessageBox::No, &owner_);
    box.setObjectName(QStringLiteral("FiringPressureBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setWindowModality(Qt::WindowModal);
    keep_fixed_border(box, BorderKind::Dialog);
    const bool yes = box.exec() == QMessageBox::Yes;
    if (!yes) {
        // The pressure typed next replaces the one not confirmed instead of
        // running into it.
        enter_field(pressure_field_);
    }
    return yes;
}

} // namespace bolt::window
