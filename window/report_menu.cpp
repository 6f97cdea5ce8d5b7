#include "window/report_menu.h"

#include "checks/application_title.h"
#include "checks/checks.h"
#include "checks/fault.h"
#include "report/calculation_report.h"
#include "window/qt_text.h"
#include "window/question_dialogs.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace bolt::window {
namespace {

const char* const kSaveReport = "保存计算报告…";
const char* const kPdfFilter = "PDF 文件 (*.pdf)";
const char* const kHtmlFilter = "HTML 文件 (*.html)";
const char* const kDefaultFileName = "螺栓强度校核计算报告.pdf";

// The window's input box, remembering a rejected factor for the report.
class RecordedFactor final : public bolt::PromptSafetyFactor {
public:
    explicit RecordedFactor(bolt::PromptSafetyFactor& box) : box_(box) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override {
        const bolt::SafetyFactorAnswer answer = box_.ask(question);
        if (answer.kind == bolt::SafetyFactorAnswer::Kind::Rejected) {
            rejection = std::string(question.error_text);
        }
        return answer;
    }

    std::optional<std::string> rejection;

private:
    bolt::PromptSafetyFactor& box_;
};

class RecordedConfirmation final : public bolt::ConfirmFiringPressure {
public:
    explicit RecordedConfirmation(bolt::ConfirmFiringPressure& box) : box_(box) {}

    bool ask(const bolt::FiringPressureQuestion& question) override {
        declined = !box_.ask(question);
        return !declined;
    }

    bool declined = false;

private:
    bolt::ConfirmFiringPressure& box_;
};

// The path with the ending of the chosen kind when it has neither ending.
QString with_report_ending(const QString& path, const QString& chosen_filter) {
    if (bolt::report::report_format(path)) {
        return path;
    }
    return path + (chosen_filter == QString::fromUtf8(kHtmlFilter) ? QStringLiteral(".html")
                                                                   : QStringLiteral(".pdf"));
}

QString reason_of(const bolt::report::ReportWriteError& error) {
    using Kind = bolt::report::ReportWriteError::Kind;
    switch (error.kind) {
    case Kind::UnknownFormat:
        return QString::fromUtf8("文件名须以 .pdf 或 .html 结尾");
    case Kind::NotAPlainFile:
        return QString::fromUtf8("该位置已有一个不是普通文件的项目");
    case Kind::CannotWrite:
    case Kind::NoChineseFace:
    case Kind::NoLongerWanted: // the window asks for none
        break;
    }
    return error.reason;
}

} // namespace

ReportMenu::ReportMenu(QWidget& main_window, std::vector<QWidget*> backgrounds, ReportSource source,
                       std::vector<WindowMenuItem> items)
    : QObject(&main_window), main_window_(main_window), backgrounds_(std::move(backgrounds)),
      source_(std::move(source)), items_(std::move(items)) {
    setObjectName(QStringLiteral("ReportMenu"));
    items_.insert(items_.begin(), {QString::fromUtf8(kSaveReport),
                                   QStringLiteral("SaveReportAction"), [this] { save_report(); }});
    for (QWidget* background : backgrounds_) {
        background->installEventFilter(this);
    }
}

bool ReportMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) {
        return false;
    }
    auto* background = qobject_cast<QWidget*>(watched);
    if (background == nullptr ||
        std::find(backgrounds_.begin(), backgrounds_.end(), background) == backgrounds_.end()) {
        return false;
    }
    // Only the background itself: a label, box or button on it keeps its own
    // behaviour, and the request it passes up is not ours.
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (background->childAt(request->pos()) != nullptr) {
        return false;
    }
    show_menu(request->globalPos());
    return true;
}

void ReportMenu::show_menu(const QPoint& global_position) {
    // Popped up and left to itself, as the boxes' own edit menus are: the
    // window goes on while it is open, and Esc or a click elsewhere closes it.
    auto* menu = new QMenu(&main_window_);
    menu->setObjectName(QStringLiteral("ReportContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const WindowMenuItem& item : items_) {
        QAction* action = menu->addAction(item.text);
        action->setObjectName(item.object_name);
        // Once the menu has gone: a dialog the item opens is no part of it.
        connect(action, &QAction::triggered, this, item.run, Qt::QueuedConnection);
    }
    menu->popup(global_position);
}

void ReportMenu::save_report() {
    QFileDialog dialog(&main_window_, QString::fromUtf8("保存计算报告"));
    dialog.setObjectName(QStringLiteral("ReportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QString::fromUtf8(kPdfFilter), QString::fromUtf8(kHtmlFilter)});
    dialog.setDirectory(QDir::home());
    dialog.selectFile(QString::fromUtf8(kDefaultFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path =
        with_report_ending(dialog.selectedFiles().front(), dialog.selectedNameFilter());
    if (const std::optional<QString> reason = write_report_to(path)) {
        QMessageBox box(QMessageBox::Critical, qt_text(bolt::kApplicationTitle),
                        QString::fromUtf8("计算报告未能保存：%1\n%2")
                            .arg(QDir::toNativeSeparators(path), *reason),
                        QMessageBox::Ok, &main_window_);
        box.setObjectName(QStringLiteral("ReportErrorBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

std::optional<QString> ReportMenu::write_report_to(const QString& path) {
    const bolt::CheckInputs inputs = source_.inputs();
    const bolt::DecimalSeparator separator = source_.separator();
    std::vector<bolt::report::JointRun> joints;
    for (const bolt::CheckKind check : bolt::kAllChecks) {
        SafetyFactorInputBox input_box(separator, main_window_);
        FiringPressureConfirmation confirmation_box(main_window_, *source_.pressure_field);
        RecordedFactor factor(input_box);
        RecordedConfirmation confirmation(confirmation_box);
        bolt::margins::Design design =
            bolt::margins::Design::examine(check, inputs, separator, factor, confirmation);
        std::optional<std::string> note = factor.rejection;
        if (confirmation.declined) {
            note = std::string(bolt::no_result_words(bolt::NoResultReason::Declined).chinese);
        }
        joints.push_back({std::move(design), std::move(note)});
    }
    const auto report =
        bolt::report::build_report({inputs, separator, joints, QDate::currentDate()});
    if (const auto error = bolt::report::write_report(*report, path)) {
        return reason_of(*error);
    }
    return std::nullopt;
}

} // namespace bolt::window
