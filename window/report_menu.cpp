#include "window/report_menu.h"

#include "checks/application_title.h"
#include "checks/checks.h"
#include "checks/fault.h"
#include "report/calculation_report.h"
#include "window/design_files.h"
#include "window/qt_text.h"
#include "window/question_dialogs.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <algorithm>

namespace bolt::window {
namespace {

const char* const kSaveReport = "保存计算报告…";
const char* const kPdfFilter = "PDF 文件 (*.pdf)";
const char* const kHtmlFilter = "HTML 文件 (*.html)";
const char* const kDefaultFileName = "螺栓强度校核计算报告.pdf";

// The window's input box, answered as it was for these same texts when it was;
// an answer it gets is kept for them.
class AnsweredFactor final : public bolt::PromptSafetyFactor {
public:
    AnsweredFactor(SafetyFactorInputBox& box, bolt::design::AnswerRecord& record,
                   const bolt::CheckInputs& inputs, bolt::DecimalSeparator separator)
        : box_(box), record_(record), inputs_(inputs), separator_(separator) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override {
        const bolt::design::Answers held = record_.answers_for(inputs_);
        if (held.head_required_factor) {
            return bolt::answer_from_typed_factor(*held.head_required_factor, separator_);
        }
        if (held.head_factor_cancelled) {
            return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
        }
        const bolt::SafetyFactorAnswer answer = box_.ask(question);
        if (answer.kind == bolt::SafetyFactorAnswer::Kind::Number) {
            record_.factor_typed(inputs_, box_.typed());
        } else if (answer.kind == bolt::SafetyFactorAnswer::Kind::Cancelled) {
            record_.factor_cancelled(inputs_);
        }
        return answer;
    }

private:
    SafetyFactorInputBox& box_;
    bolt::design::AnswerRecord& record_;
    const bolt::CheckInputs& inputs_;
    bolt::DecimalSeparator separator_;
};

class AnsweredConfirmation final : public bolt::ConfirmFiringPressure {
public:
    AnsweredConfirmation(FiringPressureConfirmation& box, bolt::design::AnswerRecord& record,
                         const bolt::CheckInputs& inputs)
        : box_(box), record_(record), inputs_(inputs) {}

    bool ask(const bolt::FiringPressureQuestion& question) override {
        if (const std::optional<bool> held =
                record_.answers_for(inputs_).firing_pressure_confirmed) {
            return *held;
        }
        const bool confirmed = box_.ask(question);
        record_.pressure_answered(inputs_, confirmed);
        return confirmed;
    }

private:
    FiringPressureConfirmation& box_;
    bolt::design::AnswerRecord& record_;
    const bolt::CheckInputs& inputs_;
};

// The path with the ending of the chosen kind when it has neither ending.
QString with_report_ending(const QString& path, const QString& chosen_filter) {
    // A typed ending wins over the chosen filter: "a.pdf" stays as it is even with the HTML filter
    // selected.
    if (bolt::report::report_format(path)) {
        return path;
    }
    // "a" becomes "a.html" with the HTML filter and "a.pdf" with any other filter text, an empty
    // one included.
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
                       DialogFolder& folder, std::vector<WindowMenuItem> items)
    : QObject(&main_window), main_window_(main_window), backgrounds_(std::move(backgrounds)),
      source_(std::move(source)), folder_(folder), items_(std::move(items)) {
    setObjectName(QStringLiteral("ReportMenu"));
    items_.insert(items_.begin(),
                  {QString::fromUtf8(kSaveReport), QStringLiteral("SaveReportAction"), {}, [this] {
                       save_report();
                   }});
    for (const WindowMenuItem& item : items_) {
        if (!item.shortcut.isEmpty()) {
            auto* key = new QShortcut(item.shortcut, &main_window_);
            key->setObjectName(item.object_name + QStringLiteral("Key"));
            connect(key, &QShortcut::activated, this, item.run);
        }
    }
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
    // behaviour, and the request it passes up is not ours. A request by key
    // comes from the control with the focus (a button: the boxes have a menu
    // of their own), which has no menu but the window's.
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() != QContextMenuEvent::Keyboard &&
        background->childAt(request->pos()) != nullptr) {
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
    add_window_items(*menu);
    menu->popup(global_position);
}

void ReportMenu::add_window_items(QMenu& menu) {
    for (const WindowMenuItem& item : items_) {
        QAction* action = menu.addAction(item.text);
        action->setObjectName(item.object_name);
        // Shown beside the item; the window's own shortcut takes the key.
        action->setShortcut(item.shortcut);
        action->setShortcutContext(Qt::WidgetShortcut);
        // Once the menu has gone: a dialog the item opens is no part of it.
        connect(action, &QAction::triggered, this, item.run, Qt::QueuedConnection);
    }
}

void ReportMenu::save_report() {
    QFileDialog dialog(&main_window_, QString::fromUtf8("保存计算报告"));
    dialog.setObjectName(QStringLiteral("ReportSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QString::fromUtf8(kPdfFilter), QString::fromUtf8(kHtmlFilter)});
    dialog.setDirectory(folder_.start());
    dialog.selectFile(QString::fromUtf8(kDefaultFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path =
        with_report_ending(dialog.selectedFiles().front(), dialog.selectedNameFilter());
    folder_.used(path);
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
    DesignFiles& designs = source_.designs();
    std::vector<bolt::report::JointRun> joints;
    for (const bolt::CheckKind check : bolt::kAllChecks) {
        SafetyFactorInputBox input_box(separator, main_window_);
        FiringPressureConfirmation confirmation_box(main_window_, *source_.pressure_field);
        // Only a question never answered for these texts is asked.
        AnsweredFactor factor(input_box, designs.answers(), inputs, separator);
        AnsweredConfirmation confirmation(confirmation_box, designs.answers(), inputs);
        // A No or a rejected factor is held with the design's answers, which
        // the report tells in the window's words.
        joints.push_back(
            {bolt::margins::Design::examine(check, inputs, separator, factor, confirmation)});
    }
    const bolt::design::Design design = designs.current();
    for (bolt::report::JointRun& joint : joints) {
        joint.chosen_bolt = design.catalogue_entry(joint.check());
    }
    bolt::report::DocumentFields document;
    for (std::size_t key = 0; key < document.size(); ++key) {
        document[key] = design.document[key].value_or("");
    }
    std::optional<bolt::report::ReportTrace> trace;
    const auto traced = bolt::design::report_trace(design, designs.origin());
    if (const auto* found = std::get_if<bolt::design::ReportTrace>(&traced)) {
        trace = bolt::report::ReportTrace{found->file, found->based_on, found->sha256, found->text};
    }
    const auto report = bolt::report::build_report(
        {inputs, separator, joints, QDateTime::currentDateTime(), document, trace});
    if (const auto error = bolt::report::write_report(*report, path)) {
        return reason_of(*error);
    }
    return std::nullopt;
}

} // namespace bolt::window
