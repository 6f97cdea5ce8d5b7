#include "window/design_files.h"

#include "checks/application_title.h"
#include "design/design_file.h"
#include "programs/escaped_text.h"
#include "window/qt_text.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace bolt::window {
namespace {

const char* const kFilter = "螺栓校核设计 (*.boltcheck.toml)";
const char* const kDefaultFileName = "螺栓校核设计.boltcheck.toml";

// The system's bytes of a path the dialogs and the drops give as text.
std::string file_system_path(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A reason may quote the file's own characters (a line break where a key was
// expected): shown escaped, as on standard error, so the box keeps its lines.
QString shown_reason(const std::string& reason) {
    return qt_text(escaped_text(reason));
}

QString with_design_ending(const QString& path) {
    const QString ending = qt_text(bolt::design::kFileEnding);
    return path.endsWith(ending) ? path : path + ending;
}

// The one local file a drag carries; nothing for links elsewhere and drags of
// several files.
std::optional<QString> dropped_file(const QMimeData* data) {
    if (!data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().front().toLocalFile();
}

QFileDialog* design_dialog(QWidget& owner, const QString& title, QFileDialog::AcceptMode mode,
                           const DialogFolder& folder) {
    auto* dialog = new QFileDialog(&owner, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog->setNameFilter(QString::fromUtf8(kFilter));
    dialog->setDirectory(folder.start());
    return dialog;
}

} // namespace

DesignFiles::DesignFiles(QWidget& main_window, DesignWindow window, DialogFolder& folder)
    : QObject(&main_window), main_window_(main_window), window_(std::move(window)),
      folder_(folder) {
    setObjectName(QStringLiteral("DesignFiles"));
    // Every control takes the drop first, the fields included: a file's name
    // must never become a field's text.
    main_window_.setAcceptDrops(true);
    main_window_.installEventFilter(this);
    for (QWidget* control : main_window_.findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool DesignFiles::eventFilter(QObject* /*watched*/, QEvent* event) {
    // Files and links are ours wherever they are dropped; text is the field's.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls()) {
            return false;
        }
        if (dropped_file(drag->mimeData())) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls()) {
            return false;
        }
        if (const std::optional<QString> file = dropped_file(drop->mimeData())) {
            drop->acceptProposedAction();
            open_file(*file);
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

void DesignFiles::open_design() {
    std::unique_ptr<QFileDialog> dialog(design_dialog(main_window_, QString::fromUtf8("打开设计"),
                                                      QFileDialog::AcceptOpen, folder_));
    dialog->setObjectName(QStringLiteral("DesignOpenDialog"));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return;
    }
    folder_.used(dialog->selectedFiles().front());
    open_file(dialog->selectedFiles().front());
}

void DesignFiles::save_design() {
    std::unique_ptr<QFileDialog> dialog(design_dialog(main_window_, QString::fromUtf8("保存设计"),
                                                      QFileDialog::AcceptSave, folder_));
    dialog->setObjectName(QStringLiteral("DesignSaveDialog"));
    // The name last opened or saved in this window, in the folder the
    // window's dialogs last used.
    dialog->selectFile(last_file_.isEmpty() ? QString::fromUtf8(kDefaultFileName)
                                            : QFileInfo(last_file_).fileName());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return;
    }
    const QString path = with_design_ending(dialog->selectedFiles().front());
    folder_.used(path);
    if (const std::optional<QString> reason = save_to(path)) {
        QMessageBox box(
            QMessageBox::Critical, qt_text(bolt::kApplicationTitle),
            QString::fromUtf8("设计未能保存：%1\n%2").arg(QDir::toNativeSeparators(path), *reason),
            QMessageBox::Ok, &main_window_);
        box.setObjectName(QStringLiteral("DesignErrorBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
}

bool DesignFiles::open_file(const QString& path) {
    const std::string file = file_system_path(path);
    std::string bytes;
    auto read = bolt::design::read_design_file(file, &bytes);
    const QString shown = QDir::toNativeSeparators(path);
    if (const auto* missing = std::get_if<bolt::design::OpenError>(&read)) {
        show_read_error(
            QString::fromUtf8("设计未能打开：%1\n%2").arg(shown, shown_reason(missing->reason)));
        return false;
    }
    if (const auto* error = std::get_if<bolt::design::ReadError>(&read)) {
        show_read_error(
            error->line == 0
                ? QString::fromUtf8("设计未能打开：%1\n%2").arg(shown, shown_reason(error->reason))
                : QString::fromUtf8("设计未能打开：%1\n第 %2 行，第 %3 列：%4")
                      .arg(shown)
                      .arg(error->line)
                      .arg(error->column)
                      .arg(shown_reason(error->reason)));
        return false;
    }
    kept_ = std::get<bolt::design::ReadDesign>(read).design;
    window_.fill(kept_.inputs);
    last_file_ = QFileInfo(path).absoluteFilePath();
    file_ = file;
    bytes_ = std::move(bytes);
    edited_ = false;
    return true;
}

void DesignFiles::show_read_error(const QString& text) {
    QMessageBox box(QMessageBox::Critical, qt_text(bolt::kApplicationTitle), text, QMessageBox::Ok,
                    &main_window_);
    box.setObjectName(QStringLiteral("DesignErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::optional<QString> DesignFiles::save_to(const QString& path) {
    const bolt::design::Design design = current();
    const std::string file = file_system_path(path);
    if (const auto reason = bolt::design::save_design(file, design)) {
        return qt_text(*reason);
    }
    // Saved, the file is the design's own: a report names it and its bytes'
    // digest until the next change.
    last_file_ = QFileInfo(path).absoluteFilePath();
    file_ = file;
    bytes_ = std::get<std::string>(bolt::design::write_design(design));
    edited_ = false;
    return std::nullopt;
}

void DesignFiles::field_edited(bolt::Field field) {
    // The texts kept are not the window's (current() reads those); the edit
    // matters here for the catalogue bolt it unnames.
    kept_.edit_field(field, {});
    edited_ = true;
}

void DesignFiles::unit_changed() {
    edited_ = true;
}

void DesignFiles::bolt_chosen(bolt::CheckKind check, const std::string& designation) {
    kept_.catalogue_entry(check) = designation;
    edited_ = true;
}

bolt::design::Design DesignFiles::current() const {
    bolt::design::Design design = kept_;
    design.inputs = window_.inputs();
    design.answers = answers_.answers_for(design.inputs);
    return design;
}

bolt::design::DesignOrigin DesignFiles::origin() const {
    return {file_, bytes_, edited_};
}

} // namespace bolt::window
